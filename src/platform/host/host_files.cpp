// Host file services over POSIX for the command line.
#include "platform/host/host_files.hpp"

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

#include "platform/host/host_signals.hpp"

namespace {

// Waits until fd can be read, for a standard input left non-blocking by
// whoever started the program. 0, or the errno that ends the wait.
int AwaitInput(int fd) {
  pollfd wanted{fd, POLLIN, 0};
  for (;;) {
    if (poll(&wanted, 1, -1) >= 0) return 0;
    if (errno != EINTR || HostInterruptSignal() != 0) return errno;
  }
}

// Reads from fd to its end, but never more than limit + 1 bytes; past the
// limit the bytes are dropped and the read is too large. A signal noted by
// host_signals ends the read with EINTR.
int ReadBounded(int fd, std::size_t limit, HostRead& into) {
  char buffer[16384];
  for (;;) {
    const std::size_t room = std::min(sizeof buffer, limit + 1 - into.Bytes.size());
    ssize_t got = read(fd, buffer, room);
    if (got < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (int rc = AwaitInput(fd); rc != 0) return rc;
        continue;
      }
      if (errno == EINTR && HostInterruptSignal() == 0) continue;
      return errno;
    }
    if (got == 0) break;
    into.Bytes.append(buffer, static_cast<std::size_t>(got));
    if (into.Bytes.size() > limit) break;
  }
  into.Size = into.Bytes.size();
  if (into.Size > limit) {
    into.TooLarge = true;
    into.Bytes.clear();
  }
  return 0;
}

// A regular file of a known size in one read: one byte more is asked for, so
// a short read is its end; a file that grew since is read on to the bound.
int ReadSized(int fd, std::size_t size, std::size_t limit, HostRead& into) {
  into.Bytes.resize(size + 1);
  ssize_t got = -1;
  do {
    got = read(fd, into.Bytes.data(), size + 1);
  } while (got < 0 && errno == EINTR && HostInterruptSignal() == 0);
  if (got < 0) {
    into.Bytes.clear();
    return errno;
  }
  into.Bytes.resize(static_cast<std::size_t>(got));
  if (static_cast<std::size_t>(got) <= size) {
    into.Size = into.Bytes.size();
    return 0;
  }
  return ReadBounded(fd, limit, into);
}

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

// A regular file, or the kind of file it is instead.
int KindError(mode_t mode) {
  if (S_ISREG(mode)) return 0;
  if (S_ISDIR(mode)) return kHostDirectory;
  if (S_ISFIFO(mode)) return kHostFifo;
  if (S_ISSOCK(mode)) return kHostSocket;
  return kHostDevice;
}

// Writes the bytes to a new temporary file beside path, then moves it to
// path with place (rename, or a rename that keeps an existing file).
template <typename Place>
int WriteThenRename(const std::string& path, std::string_view bytes, Place place) {
  // The temporary file is beside the final one, so the rename stays on one
  // file system; it is created as a plain new file is, so it gets the same
  // permissions from the umask.
  // Unique by the process (asked once) and a counter shared by its threads.
  static std::atomic<unsigned long> serial{0};
  static const std::string pid = std::to_string(getpid());
  const std::size_t slash = path.rfind('/');
  const std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
  std::string stem = path.substr(0, cut);
  stem += '.';
  stem.append(path, cut);
  stem += '.';
  stem += pid;
  stem += '.';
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

// The errors of an O_TMPFILE open where the file system has no anonymous files.
bool NoAnonymousFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

int WriteAnonymous(const std::string& path, const std::string& dir, std::string_view bytes) {
  const int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    return NoAnonymousFiles(errno) ? kNoAnonymousFile : errno;
  }
  int rc = WriteAll(fd, bytes);
  if (rc == 0) rc = LinkAnonymous(fd, path);
  if (close(fd) != 0 && rc == 0) {
    rc = errno;
    unlink(path.c_str());
  }
  return rc;
}

// Whether the anonymous file is tried: not where it cannot be, and for
// replacing not in the directory (each thread's last) where a file to
// replace was found: the outputs of an earlier run are there, and a link
// cannot replace them.
std::atomic<bool> anonymousFiles{true};
thread_local std::string outputsThere;

template <typename Place>
int WriteThenPlace(const std::string& path, std::string_view bytes, Place place, bool replaces) {
  const std::size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  if (anonymousFiles && !(replaces && dir == outputsThere)) {
    const int rc = WriteAnonymous(path, dir, bytes);
    if (rc == kNoAnonymousFile) {
      anonymousFiles = false;
    } else if (rc == EEXIST && replaces) {
      outputsThere = std::move(dir);
    } else {
      return rc;
    }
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

HostOpenedFile::HostOpenedFile(const std::string& path) {
  // Opened without waiting (a FIFO with no writer, a device) and without
  // becoming a terminal's; what it is comes from the descriptor itself, so the
  // name cannot lead elsewhere between a look and the read.
  fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  struct stat info {};
  if (fstat(fd_, &info) != 0) {
    error_ = errno;
    return;
  }
  kind_ = KindError(info.st_mode);
  size_ = static_cast<std::uintmax_t>(info.st_size);
}

HostOpenedFile::~HostOpenedFile() {
  if (fd_ >= 0) close(fd_);
}

HostRead HostOpenedFile::Read(std::size_t limit) {
  HostRead result;
  if (error_ != 0) {
    result.Error = error_;
  } else if (kind_ != 0) {
    result.Error = kind_;
  } else if (size_ > limit) {
    // Refused unread. A file of the /proc kind says 0 and is read to the bound.
    result.TooLarge = true;
    result.Size = static_cast<std::size_t>(size_);
  } else if (size_ > 0) {
    result.Error = ReadSized(fd_, static_cast<std::size_t>(size_), limit, result);
  } else {
    result.Error = ReadBounded(fd_, limit, result);
  }
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  error_ = EBADF;  // read once: a second read says so
  return result;
}

HostRead HostReadFile(const std::string& path, std::size_t limit) {
  return HostOpenedFile(path).Read(limit);
}

HostListReader::HostListReader(const std::string& path, char separator) : separator_(separator) {
  if (path == "-") {
    fd_ = STDIN_FILENO;
    return;
  }
  // Without waiting for a FIFO's writer: a read then waits as stdin's does.
  fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  owned_ = fd_ >= 0;
  struct stat info {};
  if (fd_ < 0) {
    error_ = errno;
  } else if (fstat(fd_, &info) != 0) {
    error_ = errno;
  } else if (S_ISDIR(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
    error_ = KindError(info.st_mode);
  }
}

HostListReader::~HostListReader() {
  if (owned_) close(fd_);
}

// More of the list into the buffer, what was taken dropped; false at its end.
bool HostListReader::Fill() {
  if (ended_ || error_ != 0) return false;
  buffer_.erase(0, at_);
  at_ = 0;
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd_, chunk, sizeof chunk);
    if (got > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(got));
      return true;
    }
    if (got == 0) {
      ended_ = true;
      return false;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if ((error_ = AwaitInput(fd_)) != 0) return false;
      continue;
    }
    if (errno == EINTR && HostInterruptSignal() == 0) continue;
    error_ = errno;
    return false;
  }
}

bool HostListReader::Next(std::string& entry) {
  // An entry longer than any path is cut off at the bound and reads as the
  // name too long it is; the rest of it is skipped.
  constexpr std::size_t kLongest = 65536;
  for (;;) {
    const std::size_t end = buffer_.find(separator_, at_);
    if (end == std::string::npos && buffer_.size() - at_ <= kLongest && Fill()) continue;
    if (error_ != 0) return false;
    const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
    if (stop == at_) {
      if (end == std::string::npos) return false;
      at_ = end + 1;
      continue;
    }
    entry.assign(buffer_, at_, std::min(stop - at_, kLongest + 1));
    if (end == std::string::npos && stop - at_ > kLongest) {
      // Skip the rest of the long entry.
      at_ = buffer_.size();
      while (Fill()) {
        const std::size_t next = buffer_.find(separator_);
        if (next != std::string::npos) {
          at_ = next + 1;
          break;
        }
        at_ = buffer_.size();
      }
      return error_ == 0;
    }
    at_ = end == std::string::npos ? buffer_.size() : end + 1;
    return true;
  }
}

namespace {

// Where scratch files go: $TMPDIR when it names a directory, else /tmp.
std::string ScratchDirectory() {
  const char* named = std::getenv("TMPDIR");
  struct stat info {};
  if (named != nullptr && *named != '\0' && stat(named, &info) == 0 && S_ISDIR(info.st_mode)) {
    return named;
  }
  return "/tmp";
}

int OpenScratch() {
  const std::string dir = ScratchDirectory();
  int fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || !NoAnonymousFiles(errno)) return fd;
  // No anonymous files there: a private name, removed at once.
  std::string name = dir + "/veltrane-XXXXXX";
  fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) unlink(name.c_str());
  return fd;
}

}  // namespace

HostScratchFile::HostScratchFile() : fd_(OpenScratch()) {}

HostScratchFile::~HostScratchFile() {
  if (fd_ >= 0) close(fd_);
}

HostScratchFile::HostScratchFile(HostScratchFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

HostScratchFile& HostScratchFile::operator=(HostScratchFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

int HostScratchFile::Append(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  // At the known end: after a failed write what came before is still read
  // as written, and the next append goes where the failed one began.
  std::uint64_t at = size_;
  while (!bytes.empty()) {
    const ssize_t put = pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(at));
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
    at += static_cast<std::uint64_t>(put);
  }
  size_ = at;
  return 0;
}

int HostScratchFile::ReadAt(std::uint64_t offset, void* into, std::size_t size) const {
  if (fd_ < 0) return EBADF;
  if (offset > size_ || size > size_ - offset) return EIO;
  auto* to = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = pread(fd_, to, size, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return EIO;
    to += got;
    offset += static_cast<std::uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
  return 0;
}

int HostProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(CPU_COUNT(&set), 1);
}

int HostOpenFilesLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1 << 20;
  return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
}

HostRead HostReadStdin(std::size_t limit) {
  HostRead result;
  result.Error = ReadBounded(STDIN_FILENO, limit, result);
  return result;
}

int HostReplaceFile(const std::string& path, std::string_view bytes, bool there) {
  if (there) return WriteThenRename(path, bytes, Rename);
  return WriteThenPlace(path, bytes, Rename, true);
}

int HostCreateFile(const std::string& path, std::string_view bytes) {
  return WriteThenPlace(path, bytes, RenameKeeping, false);
}

int HostWriteStdout(std::string_view bytes) {
  return WriteAll(STDOUT_FILENO, bytes);
}

std::optional<HostFileId> HostIdentifyFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
  return HostFileId{static_cast<unsigned long long>(info.st_dev),
                    static_cast<unsigned long long>(info.st_ino)};
}

std::optional<HostFileId> HostIdentify(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return HostFileId{static_cast<unsigned long long>(info.st_dev),
                    static_cast<unsigned long long>(info.st_ino)};
}

HostStdoutSilenced::HostStdoutSilenced(bool stderrToo) : saved_(-1) {
  std::fflush(stdout);
  saved_ = dup(STDOUT_FILENO);
  if (stderrToo) savedErr_ = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    if (stderrToo) dup2(null, STDERR_FILENO);
    close(null);
  }
}

HostStdoutSilenced::~HostStdoutSilenced() {
  std::fflush(stdout);
  for (auto [saved, fd] : {std::pair{saved_, STDOUT_FILENO}, std::pair{savedErr_, STDERR_FILENO}}) {
    if (saved < 0) continue;
    dup2(saved, fd);
    close(saved);
  }
}

bool HostStderrIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

int HostStderrColumns() {
  struct winsize size {};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

bool HostIsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool HostExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::string HostErrorText(int error) {
  switch (error) {
    case kHostFifo:
      return "not a regular file (a FIFO)";
    case kHostDevice:
      return "not a regular file (a device)";
    case kHostSocket:
      return "not a regular file (a socket)";
    case kHostDirectory:
      return "not a regular file (a directory)";
    case EEXIST:
      return "already exists";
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
