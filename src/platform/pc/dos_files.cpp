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

int DosTextCreate(std::string_view name, DosTextFile& file) {
  char path[kPathCapacity];
  if (!ToPath(name, path)) return static_cast<int>(RunErrorCode::PathNotFound);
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
    if (n < 0) {
      if (errno == EINTR) continue;
      return static_cast<int>(RunErrorCode::DiskWriteError);
    }
    if (n == 0) return static_cast<int>(RunErrorCode::DiskWriteError);
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int DosTextClose(DosTextFile& file) {
  if (file.Handle < 0) return kNotOpen;
  int rc = close(file.Handle);
  file.Handle = -1;
  return rc == 0 ? 0 : static_cast<int>(RunErrorCode::DiskWriteError);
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
