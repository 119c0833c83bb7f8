// The host's files as the command line uses them: whole files read within a
// bound, outputs replaced or created atomically, standard input and output, and the error texts.
// The dialog's own file services are dos_files.hpp.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Why a file was not read, besides an errno: it is not a regular file.
inline constexpr int kHostFifo = -1;
inline constexpr int kHostDevice = -2;
inline constexpr int kHostSocket = -3;
inline constexpr int kHostDirectory = -4;

struct HostRead {
  int Error = 0;          // 0, an errno, or one of the kHost kinds above
  std::string Bytes;      // the whole file, when it holds no more than the limit
  bool TooLarge = false;  // more than the limit: nothing is kept
  std::size_t Size = 0;   // Bytes.size(); for a larger file its size, or limit + 1 when unknown
};

/// Reads a regular file of at most limit bytes. It is opened without
/// blocking and checked to be a regular file (a FIFO, device or directory is
/// refused unread); at most limit + 1 bytes are ever read from it.
HostRead HostReadFile(const std::string& path, std::size_t limit);

/// A file opened as HostReadFile opens it, ahead of its reading: the open
/// that tells what a name is also serves the read. Closed once read, or when
/// dropped.
class HostOpenedFile {
 public:
  explicit HostOpenedFile(const std::string& path);
  ~HostOpenedFile();
  HostOpenedFile(const HostOpenedFile&) = delete;
  HostOpenedFile& operator=(const HostOpenedFile&) = delete;

  /// The name led to a directory.
  bool Directory() const { return kind_ == kHostDirectory; }
  /// The read will fail without reading (the name was not opened, or is
  /// no regular file): telling so costs nothing.
  bool FailsUnread() const { return error_ != 0 || kind_ != 0; }
  /// What HostReadFile gives for the file; read once.
  HostRead Read(std::size_t limit);

 private:
  int fd_ = -1;
  int error_ = 0;  // of the open or the look at it
  int kind_ = 0;   // 0 for a regular file, else a kHost kind
  std::uintmax_t size_ = 0;
};

/// Reads standard input, whatever it is, to its end or to limit + 1 bytes.
HostRead HostReadStdin(std::size_t limit);

/// The entries of a list of names (a file, or standard input for "-"), read
/// piece by piece as they are asked for, each ended by separator ('\n' or
/// NUL; the last one may lack it). Empty entries are skipped.
class HostListReader {
 public:
  HostListReader(const std::string& path, char separator);
  ~HostListReader();
  HostListReader(const HostListReader&) = delete;
  HostListReader& operator=(const HostListReader&) = delete;
  /// The next entry; false at the end or on an error (Error() then says).
  bool Next(std::string& entry);
  /// Whether Next would give its answer without waiting for the list's
  /// writer, waited for at most waitMs milliseconds.
  bool Ready(int waitMs);
  /// 0, an errno or a kHost kind: why the list could not be read on.
  int Error() const { return error_; }

 private:
  bool Fill();
  int fd_ = -1;
  bool owned_ = false;
  char separator_;
  std::string buffer_;
  std::size_t at_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

/// A file of the process's own for what it would rather not hold in memory:
/// made without a name in $TMPDIR (else /tmp), so nothing else can open it,
/// and gone when closed. Not Usable when it could not be made.
class HostScratchFile {
 public:
  HostScratchFile();
  ~HostScratchFile();
  HostScratchFile(HostScratchFile&& other) noexcept;
  HostScratchFile& operator=(HostScratchFile&& other) noexcept;
  HostScratchFile(const HostScratchFile&) = delete;
  HostScratchFile& operator=(const HostScratchFile&) = delete;

  bool Usable() const { return fd_ >= 0; }
  /// Adds the bytes at the end. 0 or an errno (the end is then where it was).
  int Append(std::string_view bytes);
  /// Reads exactly size bytes from offset. 0 or an errno (EIO past the end).
  int ReadAt(std::uint64_t offset, void* into, std::size_t size) const;
  std::uint64_t Size() const { return size_; }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

/// The number of processors this process may run on (at least 1).
int HostProcessors();

/// How many files this process may have open at once (its soft limit).
int HostOpenFilesLimit();

/// Whether the regular file at path holds exactly these bytes (so that a run
/// making them again may leave it, and its time, as it is).
bool HostFileHolds(const std::string& path, std::string_view bytes);

/// HostReplaceFile, unless the file at path holds these bytes already: then
/// it is left as it is and unchanged is set. Either way the directory is
/// cleared of what killed runs left there, as a write into it would.
int HostUpdateFile(const std::string& path, std::string_view bytes, bool there, bool& unchanged);

/// Writes the bytes to a new file beside path and renames it to path, so that
/// path holds either its old content or all of the new bytes. 0 or an errno.
/// there: a file is known to be at path already (so no new name is tried first).
int HostReplaceFile(const std::string& path, std::string_view bytes, bool there = false);
/// The same, but never replacing a file already at path: EEXIST then.
int HostCreateFile(const std::string& path, std::string_view bytes);
/// Writes all of the bytes to standard output. 0 or an errno.
int HostWriteStdout(std::string_view bytes);
/// Writes all of the bytes to standard error, in one write where the system
/// takes it whole (a line of a few hundred bytes always). 0 or an errno.
int HostWriteStderr(std::string_view bytes);

/// What makes a file itself: its device and inode.
struct HostFileId {
  unsigned long long Device = 0, Inode = 0;
  auto operator<=>(const HostFileId&) const = default;
};
/// The file a path leads to, when it exists.
std::optional<HostFileId> HostIdentify(const std::string& path);
/// The same, but none for a directory.
std::optional<HostFileId> HostIdentifyFile(const std::string& path);
/// path leads to a regular file.
bool HostIsRegularFile(const std::string& path);
/// Something (a file, a directory, a link, even a broken one) is at path.
bool HostExists(const std::string& path);

/// While it lives, standard output (and with stderrToo standard error) goes
/// to /dev/null: for benchmarks and fuzzers of runs that report a line per
/// file there.
class HostStdoutSilenced {
 public:
  explicit HostStdoutSilenced(bool stderrToo = false);
  ~HostStdoutSilenced();
  HostStdoutSilenced(const HostStdoutSilenced&) = delete;
  HostStdoutSilenced& operator=(const HostStdoutSilenced&) = delete;

 private:
  int saved_;
  int savedErr_ = -1;
};

bool HostStderrIsTerminal();
bool HostStdoutIsTerminal();
/// The width of the terminal on standard error, 80 when it cannot be learnt.
int HostStderrColumns();

/// An errno or a kHost kind in a few words: "not found", "disk full", "not a
/// regular file (a FIFO)" ...
std::string HostErrorText(int error);
