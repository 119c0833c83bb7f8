// A directory's names in order, in bounded memory however many there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host_files.hpp"

/// Names taken in any order and given back in byte order. Past a budget of
/// memory, the names held are sorted into a run in a scratch file; the runs
/// are merged as the names are taken. Without scratch files all are held.
/// Names hold no NUL (no file name does).
class SortedNames {
 public:
  explicit SortedNames(std::size_t budget = 512 * 1024);
  void Add(std::string name);
  /// Every name added: from now on they are taken.
  void Seal();
  std::size_t Count() const { return count_; }
  /// The next name in order; false at the end, or when a run could not be
  /// read back (Error() then says why).
  bool Next(std::string& name);
  int Error() const { return error_; }

 private:
  // A run in the scratch file, read a piece at a time; Head is its next name.
  struct Run {
    std::uint64_t Begin = 0;
    std::uint64_t At = 0;  // where the next piece is read
    std::uint64_t End = 0;
    std::string Piece;
    std::size_t PieceAt = 0;
    std::string Head;
  };
  bool SpillHeld();
  bool MergePass();
  // The least head of the heap into name, its run moved on (dropped at its end).
  void TakeLeast(std::vector<Run*>& heads, std::string& name);
  // A name and its NUL to text, written to the file a piece at a time;
  // Flush writes the rest. False when the file fails.
  bool Write(std::string& text, std::string_view name);
  bool Flush(std::string& text);
  // The run's next name into its head; false at its end or when it cannot be read.
  bool Advance(Run& run);

  std::size_t budget_;
  std::vector<std::string> held_;  // after Seal without runs: sorted, taken from the back
  std::size_t heldBytes_ = 0;
  std::size_t count_ = 0;
  bool spilling_ = true;
  std::optional<HostScratchFile> file_;  // made at the first spill
  std::vector<Run> runs_;
  std::vector<Run*> heads_;  // the runs not ended, a heap by head, least first
  int error_ = 0;
};
