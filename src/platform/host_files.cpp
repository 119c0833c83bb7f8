// Host file services over POSIX for the command line.
#include "platform/host_files.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Reads from fd, keeping the first limit bytes and counting all that came.
// A stream is read to its end; a regular file only until the limit is passed
// or the size it had when opened has come.
int ReadAll(int fd, std::size_t limit, bool stream, std::size_t expected, HostRead& into) {
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    auto n = static_cast<std::size_t>(got);
    into.Bytes.append(buffer, std::min(n, limit - into.Bytes.size()));
    into.Size += n;
    if (!stream && (into.Size > limit || into.Size >= expected)) return 0;
  }
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

}  // namespace

HostRead HostReadFile(const std::string& path, std::size_t limit) {
  HostRead result;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.Error = errno;
    return result;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    result.Error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    result.Error = EISDIR;
  } else if (S_ISREG(info.st_mode)) {
    // A regular file: only what can matter is read, the size comes from the inode.
    result.Error = ReadAll(fd, limit, false, static_cast<std::size_t>(info.st_size), result);
    result.Size = std::max(result.Size, static_cast<std::size_t>(info.st_size));
  } else {
    // A FIFO or a device: read as a stream to its end.
    result.Error = ReadAll(fd, limit, true, 0, result);
  }
  close(fd);
  return result;
}

HostRead HostReadStdin(std::size_t limit) {
  HostRead result;
  result.Error = ReadAll(STDIN_FILENO, limit, true, 0, result);
  return result;
}

int HostReplaceFile(const std::string& path, std::string_view bytes) {
  // The temporary file is beside the final one, so the rename stays on one
  // file system; it is created as a plain new file is, so it gets the same
  // permissions from the umask.
  static unsigned long serial = 0;
  const std::size_t slash = path.rfind('/');
  const std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
  const std::string stem =
      path.substr(0, cut) + "." + path.substr(cut) + "." + std::to_string(getpid()) + ".";
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = stem + std::to_string(serial++);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  int rc = WriteAll(fd, bytes);
  if (close(fd) != 0 && rc == 0) rc = errno;
  if (rc == 0 && rename(temp.c_str(), path.c_str()) != 0) rc = errno;
  if (rc != 0) unlink(temp.c_str());
  return rc;
}

int HostWriteStdout(std::string_view bytes) {
  return WriteAll(STDOUT_FILENO, bytes);
}

std::optional<HostFileId> HostIdentify(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return HostFileId{static_cast<unsigned long long>(info.st_dev),
                    static_cast<unsigned long long>(info.st_ino)};
}

HostStdoutSilenced::HostStdoutSilenced() : saved_(-1) {
  std::fflush(stdout);
  saved_ = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
}

HostStdoutSilenced::~HostStdoutSilenced() {
  std::fflush(stdout);
  if (saved_ < 0) return;
  dup2(saved_, STDOUT_FILENO);
  close(saved_);
}

bool HostStderrIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

int HostStderrColumns() {
  struct winsize size {};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

std::string HostErrorText(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "not found";
    case EACCES:
    case EPERM:
      return "permission denied";
    case ENOSPC:
      return "disk full";
    case EDQUOT:
      return "disk quota exceeded";
    case EROFS:
      return "read-only file system";
    case EISDIR:
      return "is a directory";
    case EIO:
      return "input/output error";
    case ENAMETOOLONG:
      return "name too long";
    case EPIPE:
      return "broken pipe";
    default: {
      std::string text = std::strerror(error);
      if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      return text;
    }
  }
}
