// Anonymous files (O_TMPFILE): what an open says where a file system has none.
#pragma once

#include <cerrno>

/// The errors of an O_TMPFILE open where the file system has no anonymous files.
inline bool NoAnonymousFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}
