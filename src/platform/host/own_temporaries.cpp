// Temporary names a later run recognises: a killed process cannot remove
// its own, so the next one that writes there removes those whose process is
// gone. The process number alone could be a new process's by now, and in
// another PID namespace it names another process altogether; the lock,
// which the system drops with the process, settles both.
#include "platform/host/own_temporaries.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
#include <set>

namespace {

constexpr std::string_view kMark = ".veltrane-";

}  // namespace

std::string HostTemporaryBeside(const std::string& target) {
  static std::atomic<unsigned long> serial{0};
  static const std::string pid = std::to_string(getpid());
  const std::size_t slash = target.rfind('/');
  const std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
  std::string tail(kMark);
  tail += pid;
  tail += '-';
  tail += std::to_string(serial++);
  // The name's own part is cut where the whole would be too long to be one.
  const std::size_t room = NAME_MAX - 1 - tail.size();
  std::string name = target.substr(0, cut);
  name += '.';
  name.append(target, cut, room);
  name += tail;
  return name;
}

void HostHoldOwn(int fd) {
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

long HostTemporaryOwner(const std::string& name) {
  // ".NAME.veltrane-PID-N": a dot, a name, the mark, digits, a dash, digits.
  if (name.size() < 2 || name[0] != '.') return 0;
  const std::size_t mark = name.rfind(kMark);
  if (mark == std::string::npos || mark < 2) return 0;
  const std::size_t dash = name.find('-', mark + kMark.size());
  if (dash == std::string::npos || dash == mark + kMark.size() || dash + 1 == name.size()) return 0;
  long pid = 0;
  for (std::size_t at = mark + kMark.size(); at < name.size(); ++at) {
    const char ch = name[at];
    if (at == dash) continue;
    if (ch < '0' || ch > '9') return 0;
    if (at < dash) {
      pid = pid * 10 + (ch - '0');
      if (pid > 1L << 30) return 0;
    }
  }
  return pid;
}

namespace {

// The process may still run (or be another's we may not signal).
bool MayLive(long pid) {
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

void ClearIn(const std::string& dir) {
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return;
  const int at = dirfd(listing);
  const long self = getpid();
  const uid_t user = geteuid();
  while (const dirent* entry = readdir(listing)) {
    const long pid = HostTemporaryOwner(entry->d_name);
    if (pid == 0 || pid == self || MayLive(pid)) continue;
    const int fd =
        openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    struct stat named {};
    // Still the file the name leads to, this user's, and held by no one.
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == user &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
      unlinkat(at, entry->d_name, 0);
    }
    close(fd);
  }
  closedir(listing);
}

}  // namespace

void HostClearLeftovers(const std::string& dir) {
  thread_local std::string last;
  if (dir == last) return;
  last = dir;
  static std::mutex mutex;
  static std::set<std::string> cleared;
  {
    std::lock_guard lock(mutex);
    if (!cleared.insert(dir).second) return;
  }
  ClearIn(dir);
}
