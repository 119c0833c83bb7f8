// DOS-like file services over POSIX. Names are code page 437 as typed; they
// are turned into UTF-8 (what Linux file names hold) at this boundary, so a
// name typed with accented letters finds the file the terminal shows.
#include "platform/pc/dos_files.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/own_temporaries.hpp"
#include "platform/pc/cp437.hpp"
#include "platform/pc/platform.hpp"
#include "platform/pc/run_error.hpp"

namespace {

constexpr int kPathCapacity = 256 * 3 + 1;
// How far past what was read a file's size is looked for when the file does
// not tell it (enough to tell any screen image from anything larger).
constexpr long kSizeProbeLimit = 64 * 1024;

// False when the name cannot be a path at all (it holds a NUL byte or is empty).
bool ToPath(std::string_view name, char* path) {
  if (name.empty()) return false;
  int at = 0;
  for (char ch : name) {
    auto code = static_cast<std::uint8_t>(ch);
    if (code == 0) return false;
    if (code < 128) {
      path[at++] = ch;
    } else {
      at += Cp437ToUtf8(code, path + at);
    }
  }
  path[at] = '\0';
  return true;
}

// What an errno means to DOS, when opening a file to read and when creating
// one: a directory is no file to read, but a place where none can be created.
struct ErrnoMeaning {
  int Errno;
  RunErrorCode Open;
  RunErrorCode Create;
};
constexpr ErrnoMeaning kErrnoMeanings[] = {
    {ENOENT, RunErrorCode::FileNotFound, RunErrorCode::PathNotFound},
    {EISDIR, RunErrorCode::FileNotFound, RunErrorCode::AccessDenied},
    {ENOTDIR, RunErrorCode::PathNotFound, RunErrorCode::PathNotFound},
    {ENAMETOOLONG, RunErrorCode::PathNotFound, RunErrorCode::PathNotFound},
    {ELOOP, RunErrorCode::PathNotFound, RunErrorCode::PathNotFound},
    {EMFILE, RunErrorCode::TooManyOpenFiles, RunErrorCode::TooManyOpenFiles},
    {ENFILE, RunErrorCode::TooManyOpenFiles, RunErrorCode::TooManyOpenFiles},
    {ENOSPC, RunErrorCode::AccessDenied, RunErrorCode::DiskWriteError},
    {EDQUOT, RunErrorCode::AccessDenied, RunErrorCode::DiskWriteError},
};

enum class Opening { Read, Create };

// The DOS error of a failed open; anything not listed is "access denied".
int DosErrorOf(int err, Opening opening) {
  for (const ErrnoMeaning& meaning : kErrnoMeanings) {
    if (meaning.Errno != err) continue;
    return static_cast<int>(opening == Opening::Read ? meaning.Open : meaning.Create);
  }
  return static_cast<int>(RunErrorCode::AccessDenied);
}

constexpr int kNotOpen = static_cast<int>(RunErrorCode::FileNotOpen);

// How long a write to a FIFO or a device waits for room between ticks.
constexpr int kWriteWaitMs = 30;

// Waits until a FIFO or a device has room for a piece of at most PIPE_BUF
// bytes (which a pipe then takes without blocking), ticking the platform
// meanwhile: a reader that stalls keeps the screen alive and cannot hold back
// Ctrl-C or a signal. An error shows at the write that follows.
void WaitForRoom(int fd) {
  pollfd out{fd, POLLOUT, 0};
  for (;;) {
    int ready = poll(&out, 1, kWriteWaitMs);
    if (ready > 0 || (ready < 0 && errno != EINTR)) return;
    PlatformTick();  // a signal or the time: the program may end here
  }
}

}  // namespace

int DosOpenRead(std::string_view name, DosFile& file) {
  char path[kPathCapacity];
  if (!ToPath(name, path)) return static_cast<int>(RunErrorCode::FileNotFound);
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return DosErrorOf(errno, Opening::Read);
  struct stat st {};
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return static_cast<int>(RunErrorCode::FileNotFound);
  }
  file.Handle = fd;
  file.Regular = S_ISREG(st.st_mode);
  return 0;
}

int DosRead(DosFile& file, std::uint8_t* buffer, int count, int& got) {
  got = 0;
  if (file.Handle < 0) return kNotOpen;
  // Only a regular file holds a screen image; a pipe or a device might never end.
  if (!file.Regular) return static_cast<int>(RunErrorCode::DiskReadError);
  while (got < count) {
    ssize_t n = read(file.Handle, buffer + got, static_cast<std::size_t>(count - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return static_cast<int>(RunErrorCode::DiskReadError);
    }
    if (n == 0) break;
    got += static_cast<int>(n);
  }
  return 0;
}

int DosFileSize(DosFile& file, long& size) {
  if (file.Handle < 0) return kNotOpen;
  struct stat st {};
  if (fstat(file.Handle, &st) != 0) return static_cast<int>(RunErrorCode::DiskReadError);
  size = static_cast<long>(st.st_size);
  // Files of /proc and /sys report 0 or a page whatever they hold; when the
  // size says no more than was read already, what can still be read decides.
  off_t at = lseek(file.Handle, 0, SEEK_CUR);
  if (!file.Regular || at < 0 || size > at) return 0;
  std::uint8_t probe[4096];
  long more = 0;
  while (more < kSizeProbeLimit) {
    ssize_t n = pread(file.Handle, probe, sizeof probe, at + more);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    more += n;
  }
  size = static_cast<long>(at) + more;
  return 0;
}

int DosClose(DosFile& file) {
  if (file.Handle < 0) return kNotOpen;
  int rc = close(file.Handle);
  file.Handle = -1;
  return rc == 0 ? 0 : static_cast<int>(RunErrorCode::DiskReadError);
}

namespace {

// A FIFO or a device named as the output: opened and written directly.
int CreateDirect(const char* path, DosTextFile& file) {
  // O_NONBLOCK keeps a FIFO without a reader from hanging the dialog at the
  // open; once open, every output waits for its writes as a slow disk does
  // (a FIFO left non-blocking fails its first write that finds it full).
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return DosErrorOf(errno, Opening::Create);
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return static_cast<int>(RunErrorCode::AccessDenied);
  }
  struct stat st {};
  file.Handle = fd;
  file.Regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  return 0;
}

// The hidden name of the output while it has one, for the program's ends;
// empty when none.
char unfinished[kPathCapacity + 32];
// The output created and not yet ended, for the program's ends.
DosTextFile* openOutput = nullptr;

void NoteUnfinished(const std::string& name) {
  const std::size_t length = std::min(name.size(), sizeof unfinished - 1);
  std::copy_n(name.data(), length, unfinished);
  unfinished[length] = '\0';
}

// A hidden name beside the output, this process's own and held as its own
// (own_temporaries): one a killed process left is removed by a later run.
int CreateHidden(DosTextFile& file) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    file.Hidden = HostTemporaryBeside(file.Target);
    NoteUnfinished(file.Hidden);
    const int fd =
        open(file.Hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      HostHoldOwn(fd);
      return fd;
    }
    unfinished[0] = '\0';
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Links the anonymous file under name; 0 or an errno.
int LinkAnonymous(int fd, const std::string& name) {
  if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return errno;
  char self[48];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  return linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Puts the written file under its name, replacing an earlier one in one
// step: a link cannot replace, so the file has a hidden name for the rename
// alone.
int PlaceWritten(DosTextFile& file) {
  if (file.Anonymous) {
    int rc = LinkAnonymous(file.Handle, file.Target);
    if (rc != EEXIST) return rc;
    for (int attempt = 0; attempt < 100 && rc == EEXIST; ++attempt) {
      file.Hidden = HostTemporaryBeside(file.Target);
      NoteUnfinished(file.Hidden);
      rc = LinkAnonymous(file.Handle, file.Hidden);
    }
    if (rc != 0) {
      file.Hidden.clear();
      unfinished[0] = '\0';
      return rc;
    }
  }
  return rename(file.Hidden.c_str(), file.Target.c_str()) == 0 ? 0 : errno;
}

void DropHidden(DosTextFile& file) {
  if (!file.Hidden.empty()) unlink(file.Hidden.c_str());
  file.Hidden.clear();
  file.Target.clear();
  unfinished[0] = '\0';
  if (openOutput == &file) openOutput = nullptr;
}

}  // namespace

int DosTextCreate(std::string_view name, DosTextFile& file) {
  char path[kPathCapacity];
  if (!ToPath(name, path)) return static_cast<int>(RunErrorCode::PathNotFound);
  std::string target = path;
  struct stat st {};
  mode_t keep = 0;
  if (stat(path, &st) == 0) {
    if (S_ISDIR(st.st_mode)) return static_cast<int>(RunErrorCode::AccessDenied);
    if (!S_ISREG(st.st_mode)) return CreateDirect(path, file);
    // A file the operator may not write is not replaced either.
    if (access(path, W_OK) != 0) return DosErrorOf(errno, Opening::Create);
    // Through a link, the file it leads to is the one replaced.
    char real[PATH_MAX];
    if (realpath(path, real) != nullptr) target = real;
    keep = st.st_mode & 07777;
  }
  // The text goes to a file of its own in the same directory, so that a full
  // disk or a failed write leaves the earlier file whole and nothing half-made.
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  // The name is first used when the file is whole: one it could never take is refused now.
  if (target.size() - (slash == std::string::npos ? 0 : slash + 1) > NAME_MAX) {
    return DosErrorOf(ENAMETOOLONG, Opening::Create);
  }
  file.Target = target;
  file.Hidden.clear();
  file.Anonymous = true;
  HostClearLeftovers(dir);
  int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    HostHoldOwn(fd);
  } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    // A file system without anonymous files: a hidden name until it is whole.
    file.Anonymous = false;
    fd = CreateHidden(file);
  }
  if (fd < 0) {
    const int error = errno;
    file.Hidden.clear();
    file.Target.clear();
    return DosErrorOf(error, Opening::Create);
  }
  if (keep != 0) fchmod(fd, keep);
  file.Handle = fd;
  file.Regular = true;
  file.Failed = false;
  openOutput = &file;
  return 0;
}

int DosTextWrite(DosTextFile& file, std::string_view text) {
  if (file.Handle < 0) return kNotOpen;
  std::size_t done = 0;
  while (done < text.size()) {
    // A slow disk must not freeze the screen or hold back a signal: the
    // platform presents the frame and ends the program here if one came.
    PlatformTick();
    std::size_t piece = text.size() - done;
    if (!file.Regular) {
      WaitForRoom(file.Handle);
      piece = std::min<std::size_t>(piece, PIPE_BUF);
    }
    ssize_t n = write(file.Handle, text.data() + done, piece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      file.Failed = true;
      return static_cast<int>(RunErrorCode::DiskWriteError);
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int DosTextClose(DosTextFile& file) {
  if (file.Handle < 0) return kNotOpen;
  int rc = file.Failed ? EIO : 0;
  if (rc == 0 && !file.Target.empty()) rc = PlaceWritten(file);
  if (close(file.Handle) != 0 && rc == 0) rc = errno;
  file.Handle = -1;
  if (rc == 0) file.Hidden.clear();
  DropHidden(file);
  return rc == 0 ? 0 : static_cast<int>(RunErrorCode::DiskWriteError);
}

void DosTextDiscard(DosTextFile& file) {
  if (file.Handle < 0) return;
  close(file.Handle);
  file.Handle = -1;
  DropHidden(file);
}

void DosEndOpenOutput() {
  if (openOutput == nullptr) return;
  DosTextFile& file = *openOutput;
  if (file.Failed) {
    DosTextDiscard(file);
  } else {
    DosTextClose(file);
  }
}

void DosDropUnfinishedOutput() {
  if (unfinished[0] == '\0') return;
  unlink(unfinished);
  unfinished[0] = '\0';
}

bool DosSameFile(std::string_view a, std::string_view b) {
  char pathA[kPathCapacity];
  char pathB[kPathCapacity];
  if (!ToPath(a, pathA) || !ToPath(b, pathB)) return false;
  struct stat sa {};
  struct stat sb {};
  if (stat(pathA, &sa) != 0 || stat(pathB, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
