// Writing files over POSIX: an output appears whole or not at all, beside
// its final name then moved there (an anonymous file where the file system
// has them), and standard output written to the last byte.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/host/anonymous_files.hpp"
#include "platform/host/host_files.hpp"
#include "platform/host/host_signals.hpp"
#include "platform/host/own_temporaries.hpp"

namespace {

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR && HostInterruptSignal() == 0) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

// The temporary file's descriptor, created beside path under a new name of
// this process's own and held as its own (so a later run can tell it from a
// killed run's), or -1 with errno.
int CreateTemporary(const std::string& path, std::string& temp) {
  // Created as a plain new file is, so it gets the same permissions from the umask.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = HostTemporaryBeside(path);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      HostHoldOwn(fd);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Writes the bytes to a new temporary file beside path, then moves it to
// path with place (rename, or a rename that keeps an existing file): where
// the file system has no anonymous files. The temporary file is beside the
// final one, so the rename stays on one file system.
template <typename Place>
int WriteThenRename(const std::string& path, std::string_view bytes, Place place) {
  std::string temp;
  const int fd = CreateTemporary(path, temp);
  if (fd < 0) return errno;
  int rc = WriteAll(fd, bytes);
  // Closed before the move, so a write error the close reports keeps the
  // earlier file; the process's number keeps the name its own meanwhile.
  if (close(fd) != 0 && rc == 0) rc = errno;
  if (rc == 0) rc = place(temp, path);
  if (rc != 0) unlink(temp.c_str());
  return rc;
}

// The anonymous file of the directory: no name while it is written, linked
// under path once whole. One directory update a file where a named temporary
// file takes two, so workers writing into one directory wait less on it; and
// nothing is left behind by a run that ends half-way.
constexpr int kNoAnonymousFile = -100;  // the file system (or a missing /proc) has none

// Whether the file's own descriptor names it to linkat: since Linux 6.10 for
// files the caller opened, before that only with a capability. Otherwise its
// /proc/self/fd name does, a walk through /proc that workers linking at once
// contend on.
std::atomic<bool> linkByDescriptor{true};

int LinkAnonymous(int fd, const std::string& path) {
  if (linkByDescriptor) {
    if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM && errno != EINVAL) return errno;
    // ENOENT is also a missing directory on the way: asked again by the /proc name.
    if (errno != ENOENT) linkByDescriptor = false;
  }
  char self[48];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    linkByDescriptor = false;
    return 0;
  }
  return errno == ENOENT && access("/proc/self/fd", F_OK) != 0 ? kNoAnonymousFile : errno;
}

// Replaces path with the whole anonymous file: a link cannot replace, so the
// file gets a temporary name for the rename alone, the one moment a kill
// could leave it (and a later run then removes it: see own_temporaries).
int ReplaceByAnonymous(int fd, const std::string& path) {
  std::string temp;
  int rc = EEXIST;
  for (int attempt = 0; attempt < 100 && rc == EEXIST; ++attempt) {
    temp = HostTemporaryBeside(path);
    rc = LinkAnonymous(fd, temp);
  }
  if (rc != 0) return rc;
  if (rename(temp.c_str(), path.c_str()) == 0) return 0;
  rc = errno;
  unlink(temp.c_str());
  return rc;
}

// direct: path is tried first as the file's own name (it may be free);
// existed tells that it was not.
int WriteAnonymous(const std::string& path, const std::string& dir, std::string_view bytes,
                   bool replaces, bool direct, bool& existed) {
  const int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    return NoAnonymousFiles(errno) ? kNoAnonymousFile : errno;
  }
  HostHoldOwn(fd);
  int rc = WriteAll(fd, bytes);
  bool linked = false;
  if (rc == 0 && direct) {
    rc = LinkAnonymous(fd, path);
    linked = rc == 0;
  }
  existed = direct && rc == EEXIST;
  if (replaces && (existed || (rc == 0 && !direct))) {
    rc = ReplaceByAnonymous(fd, path);
    linked = rc == 0;
  }
  if (close(fd) != 0 && rc == 0) {
    rc = errno;
    if (linked) unlink(path.c_str());
  }
  return rc;
}

// Whether the anonymous file is tried: not where it cannot be. For
// replacing, the directory (each thread's last) where a file to replace was
// found has the outputs of an earlier run: there the file goes straight to
// its temporary name.
std::atomic<bool> anonymousFiles{true};
thread_local std::string outputsThere;

template <typename Place>
int WriteThenPlace(const std::string& path, std::string_view bytes, Place place, bool replaces,
                   bool there) {
  const std::size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  HostClearLeftovers(dir);
  if (anonymousFiles) {
    const bool direct = !(replaces && (there || dir == outputsThere));
    bool existed = false;
    const int rc = WriteAnonymous(path, dir, bytes, replaces, direct, existed);
    if (existed && replaces) outputsThere = std::move(dir);
    if (rc != kNoAnonymousFile) return rc;
    anonymousFiles = false;
  }
  return WriteThenRename(path, bytes, place);
}

int Rename(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A rename that fails with EEXIST rather than replace; where the file system
// has no such rename, a hard link does the same, and the temporary name goes.
int RenameKeeping(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  unlink(from.c_str());
  return 0;
}

}  // namespace

int HostReplaceFile(const std::string& path, std::string_view bytes, bool there) {
  return WriteThenPlace(path, bytes, Rename, true, there);
}

int HostUpdateFile(const std::string& path, std::string_view bytes, bool there, bool& unchanged) {
  unchanged = HostFileHolds(path, bytes);
  if (!unchanged) return HostReplaceFile(path, bytes, there);
  const std::size_t slash = path.rfind('/');
  HostClearLeftovers(slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1));
  return 0;
}

int HostCreateFile(const std::string& path, std::string_view bytes) {
  return WriteThenPlace(path, bytes, RenameKeeping, false, false);
}

int HostWriteStdout(std::string_view bytes) {
  return WriteAll(STDOUT_FILENO, bytes);
}

int HostWriteStderr(std::string_view bytes) {
  return WriteAll(STDERR_FILENO, bytes);
}
