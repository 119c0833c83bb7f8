// The host's facts for the command line over POSIX: processors and limits,
// what a name leads to, the standard streams, and errors in words.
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

// Counts the processors in this process's affinity mask, not those installed: pinned to two of
// sixteen, it gives 2. A failed call gives 1, so a caller can divide by the result.
int HostProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(CPU_COUNT(&set), 1);
}

int HostOpenFilesLimit() {
  rlimit limit{};
  // No limit, or one that cannot be learnt, counts as 1048576. The same cap below keeps a larger
  // limit within an int.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1 << 20;
  return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
}

std::optional<HostFileId> HostIdentifyFile(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link and its target give the same identity.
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
  // Text already buffered must go out before the descriptor is switched, or it would end up in
  // /dev/null.
  std::fflush(stdout);
  saved_ = dup(STDOUT_FILENO);
  if (stderrToo) savedErr_ = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // When /dev/null cannot be opened, output goes on as before; the destructor then restores the
  // same targets.
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    if (stderrToo) dup2(null, STDERR_FILENO);
    close(null);
  }
}

HostStdoutSilenced::~HostStdoutSilenced() {
  // Flushed while the descriptor still leads to /dev/null; later, the silenced text would appear
  // on the restored output.
  std::fflush(stdout);
  for (auto [saved, fd] : {std::pair{saved_, STDOUT_FILENO}, std::pair{savedErr_, STDERR_FILENO}}) {
    // -1 marks a stream that was not silenced or whose dup failed, so there is nothing to put
    // back.
    if (saved < 0) continue;
    dup2(saved, fd);
    close(saved);
  }
}

bool HostStderrIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

bool HostStdoutIsTerminal() {
  return isatty(STDOUT_FILENO) == 1;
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
  // lstat looks at the link itself; stat would fail on a broken link and the name would seem free.
  return lstat(path.c_str(), &info) == 0;
}

std::string HostErrorText(int error) {
  // The kHost kinds are negative and errno values positive, so one switch serves both.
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
      // The first letter is lowered to match the texts above: "Too many open files" becomes "too
      // many open files". The unsigned char cast is needed because tolower is undefined for
      // negative values other than EOF.
      if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      return text;
    }
  }
}
