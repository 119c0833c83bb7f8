// The host's files as the command line uses them: whole files read, outputs
// replaced atomically, standard input and output, and the error texts. The
// dialog's own file services are dos_files.hpp.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct HostRead {
  int Error = 0;         // 0, or the errno of the failure
  std::string Bytes;     // the file's first bytes, up to the limit read
  std::size_t Size = 0;  // the whole size (for standard input: what was read)
};

/// Reads a file's first limit bytes and learns its size.
HostRead HostReadFile(const std::string& path, std::size_t limit);
/// Reads standard input to its end, keeping the first limit bytes.
HostRead HostReadStdin(std::size_t limit);

/// Writes the bytes to a new file beside path and renames it to path, so that
/// path holds either its old content or all of the new bytes. 0 or an errno.
int HostReplaceFile(const std::string& path, std::string_view bytes);
/// Writes all of the bytes to standard output. 0 or an errno.
int HostWriteStdout(std::string_view bytes);

/// What makes a file itself: its device and inode.
struct HostFileId {
  unsigned long long Device = 0, Inode = 0;
  auto operator<=>(const HostFileId&) const = default;
};
/// The file a path leads to, when it exists.
std::optional<HostFileId> HostIdentify(const std::string& path);

/// While it lives, standard output goes to /dev/null: for benchmarks of runs
/// that report a line per file there.
class HostStdoutSilenced {
 public:
  HostStdoutSilenced();
  ~HostStdoutSilenced();
  HostStdoutSilenced(const HostStdoutSilenced&) = delete;
  HostStdoutSilenced& operator=(const HostStdoutSilenced&) = delete;

 private:
  int saved_;
};

bool HostStderrIsTerminal();
/// The width of the terminal on standard error, 80 when it cannot be learnt.
int HostStderrColumns();

/// An errno in a few words: "not found", "permission denied", "disk full" ...
std::string HostErrorText(int error);
