// Scratch files: nameless files of the process's own in $TMPDIR (else /tmp)
// for what it would rather not hold in memory.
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
