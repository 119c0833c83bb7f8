// Reading files over POSIX: a regular file of a known kind within a bound,
// standard input whatever it is, and lists of names piece by piece.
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

#include "platform/host/host_files.hpp"
#include "platform/host/host_signals.hpp"

namespace {

// Waits until fd can be read (its bytes, or its end), for standard input
// and lists alike; 0, or the errno that ends the wait. An interrupt that
// comes between a check of it and a wait that would not end (a pipe held
// open by its writer) ends that wait too, after a tenth of a second at most.
int AwaitInput(int fd) {
  for (;;) {
    if (HostInterruptSignal() != 0) return EINTR;
    pollfd wanted{fd, POLLIN, 0};
    const int ready = poll(&wanted, 1, 100);
    if (ready > 0) return 0;
    if (ready < 0 && errno != EINTR) return errno;
  }
}

// Reads from fd to its end, but never more than limit + 1 bytes; past the
// limit the bytes are dropped and the read is too large. A signal noted by
// host_signals ends the read with EINTR.
int ReadBounded(int fd, std::size_t limit, HostRead& into) {
  char buffer[16384];
  for (;;) {
    const std::size_t room = std::min(sizeof buffer, limit + 1 - into.Bytes.size());
    if (int rc = AwaitInput(fd); rc != 0) return rc;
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

// A regular file, or the kind of file it is instead.
int KindError(mode_t mode) {
  if (S_ISREG(mode)) return 0;
  if (S_ISDIR(mode)) return kHostDirectory;
  if (S_ISFIFO(mode)) return kHostFifo;
  if (S_ISSOCK(mode)) return kHostSocket;
  return kHostDevice;
}

// The devices a list may be: the null device, an empty list, and a
// terminal, typed names. Any other (zeros, random bytes) would never end.
bool ListDevice(int fd, const struct stat& info) {
  struct stat null {};
  if (stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) && null.st_rdev == info.st_rdev)
    return true;
  return isatty(fd) == 1;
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
  } else if (S_ISDIR(info.st_mode) || S_ISBLK(info.st_mode) ||
             (S_ISCHR(info.st_mode) && !ListDevice(fd_, info))) {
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
    if ((error_ = AwaitInput(fd_)) != 0) return false;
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

bool HostListReader::Ready(int waitMs) {
  if (ended_ || error_ != 0 || buffer_.find(separator_, at_) != std::string::npos) return true;
  pollfd wanted{fd_, POLLIN, 0};
  // Readable, ended or failed: the read then tells which without waiting.
  return poll(&wanted, 1, waitMs) != 0;
}

HostRead HostReadStdin(std::size_t limit) {
  HostRead result;
  result.Error = ReadBounded(STDIN_FILENO, limit, result);
  return result;
}

bool HostFileHolds(const std::string& path, std::string_view bytes) {
  // Not following a link or waiting on a FIFO: such a place is never the same file.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool same = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::size_t>(info.st_size) == bytes.size();
  // Compared a piece at a time, so a large output needs no second copy in memory.
  char piece[16384];
  for (std::size_t at = 0; same && at < bytes.size();) {
    const std::size_t want = std::min(sizeof piece, bytes.size() - at);
    const ssize_t got = read(fd, piece, want);
    if (got < 0 && errno == EINTR && HostInterruptSignal() == 0) continue;
    same = got == static_cast<ssize_t>(want) && std::memcmp(piece, bytes.data() + at, want) == 0;
    at += want;
  }
  close(fd);
  return same;
}
