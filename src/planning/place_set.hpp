// The set of the places a run's outputs went, in about a byte of memory a
// place however many there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/host/host_files.hpp"

/// A 64-bit hash of each place and the number of the input that claimed it.
/// The latest places are held in a table in memory; when it is full they are
/// spilled, sorted, to a scratch file (runs of equal length merged, so there
/// are few), and a filter of about 8 bits a place tells which places may be
/// in the files, so a place not there is told without reading them. Without
/// scratch files the table grows in memory instead.
class PlaceSet {
 public:
  /// recentSlots: the size of the table in memory (made a power of two).
  explicit PlaceSet(std::size_t recentSlots = 8192);
  /// What Find gives for a place in a scratch file that cannot be read
  /// back: taken, by an input unknown (a refusal too many rather than an
  /// output over another).
  static constexpr std::uint32_t kUnreadInput = 0xFFFFFFFF;
  /// The input that claimed the place's hash, or none.
  std::optional<std::uint32_t> Find(std::string_view place) const;
  bool Empty() const { return used_ == 0 && runs_.empty(); }
  /// The same, the place taken for input when free.
  std::optional<std::uint32_t> Claim(std::string_view place, std::uint32_t input);
  /// The place taken for input, Find having found it free.
  void Add(std::string_view place, std::uint32_t input);
  /// How many places are in scratch files (for tests).
  std::size_t Spilled() const { return spilled_; }

  struct Entry {
    std::uint64_t Hash;
    std::uint32_t Input;
  };

 private:
  // Places sorted by hash in a file of their own, and the first hash of each
  // of its blocks.
  struct Run {
    HostScratchFile File;
    std::size_t Count = 0;
    std::vector<std::uint64_t> BlockFirst;
    int Level = 0;  // merged from 2^Level spills
  };

  std::optional<std::uint32_t> FindRecent(std::uint64_t hash) const;
  std::optional<std::uint32_t> FindSpilled(std::uint64_t hash) const;  // may stop spilling
  void Insert(std::uint64_t hash, std::uint32_t input);
  void Grow();
  bool Spill();
  void MergeLastTwo();
  void Filter(std::uint64_t hash);
  bool MayBeSpilled(std::uint64_t hash) const;
  void RebuildFilter(std::size_t capacity);

  std::size_t recentLimit_;
  std::vector<std::uint64_t> hashes_;  // 0: a free slot
  std::vector<std::uint32_t> inputs_;
  std::size_t used_ = 0;
  mutable bool spilling_ = true;  // scratch files can be had (and read back)
  std::vector<Entry> sorting_;    // a spill's places, kept for the next
  std::vector<Run> runs_;
  std::size_t spilled_ = 0;
  std::vector<std::uint64_t> filter_;  // bits; empty: every place may be spilled
  std::size_t filterCapacity_ = 0;     // places it holds at about 8 bits each
};
