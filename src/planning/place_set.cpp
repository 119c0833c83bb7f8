// The places' set: a table in memory, sorted runs in scratch files, and a
// Bloom filter over the runs.
#include "planning/place_set.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// FNV-1a over the place, never 0 (a free slot).
std::uint64_t PlaceHash(std::string_view place) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : place) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  hash ^= hash >> 29;
  return hash == 0 ? 1 : hash;
}

using Entry = PlaceSet::Entry;
constexpr std::size_t kEntryBytes = 12;  // the hash, then the input, as in memory
constexpr std::size_t kBlock = 512;      // entries read at once to find one
constexpr int kProbes = 5;               // bits set for each place: 8 bits a place, ~2 % false

Entry Get(const unsigned char* bytes) {
  Entry entry{};
  std::memcpy(&entry.Hash, bytes, 8);
  std::memcpy(&entry.Input, bytes + 8, 4);
  return entry;
}

// The entries of a run read in order, a block at a time.
class RunReader {
 public:
  RunReader(const HostScratchFile& file, std::size_t count) : file_(file), count_(count) {}
  // The next entry, or false at the end or when the file cannot be read (Failed()).
  bool Next(Entry& entry) {
    if (at_ == count_) return false;
    if (at_ % kBlock == 0) {
      const std::size_t n = std::min(kBlock, count_ - at_);
      if (file_.ReadAt(at_ * kEntryBytes, block_, n * kEntryBytes) != 0) {
        failed_ = true;
        return false;
      }
    }
    entry = Get(block_ + at_ % kBlock * kEntryBytes);
    ++at_;
    return true;
  }
  bool Failed() const { return failed_; }

 private:
  const HostScratchFile& file_;
  std::size_t count_;
  std::size_t at_ = 0;
  bool failed_ = false;
  unsigned char block_[kBlock * kEntryBytes];
};

// Writes a run's entries as they come, noting the first hash of each block.
class RunWriter {
 public:
  RunWriter(HostScratchFile& file, std::vector<std::uint64_t>& blockFirst)
      : file_(file), blockFirst_(blockFirst) {}
  void Add(const Entry& entry) {
    if (count_ % kBlock == 0) blockFirst_.push_back(entry.Hash);
    ++count_;
    if (pending_ == sizeof buffer_) Flush();
    std::memcpy(buffer_ + pending_, &entry.Hash, 8);
    std::memcpy(buffer_ + pending_ + 8, &entry.Input, 4);
    pending_ += kEntryBytes;
  }
  // Everything written: false when the file failed.
  bool Finish() {
    Flush();
    return ok_;
  }
  std::size_t Count() const { return count_; }

 private:
  void Flush() {
    if (ok_ && pending_ > 0) ok_ = file_.Append(std::string_view(buffer_, pending_)) == 0;
    pending_ = 0;
  }
  HostScratchFile& file_;
  std::vector<std::uint64_t>& blockFirst_;
  char buffer_[kBlock * kEntryBytes * 4];  // on the stack: nothing of it stays allocated
  std::size_t pending_ = 0;
  std::size_t count_ = 0;
  bool ok_ = true;
};

// The bits of the filter a hash sets: double hashing over the hash and a
// remix of it.
template <typename Each>
void ForEachProbe(std::uint64_t hash, std::size_t bits, Each each) {
  const std::uint64_t step = ((hash ^ (hash >> 31)) * 0x9E3779B97F4A7C15ull) | 1;
  std::uint64_t at = hash;
  for (int probe = 0; probe < kProbes; ++probe, at += step) each(at % bits);
}

// The table's size: a power of two, at least 2 (one free slot ends every probe).
std::size_t TableSize(std::size_t slots) {
  std::size_t size = 2;
  while (size < slots) size *= 2;
  return size;
}

}  // namespace

PlaceSet::PlaceSet(std::size_t recentSlots) : recentLimit_(TableSize(recentSlots)) {}

std::optional<std::uint32_t> PlaceSet::FindRecent(std::uint64_t hash) const {
  if (hashes_.empty()) return std::nullopt;
  const std::size_t mask = hashes_.size() - 1;
  for (std::size_t slot = hash & mask; hashes_[slot] != 0; slot = (slot + 1) & mask) {
    if (hashes_[slot] == hash) return inputs_[slot];
  }
  return std::nullopt;
}

bool PlaceSet::MayBeSpilled(std::uint64_t hash) const {
  if (runs_.empty()) return false;
  if (filter_.empty()) return true;
  const std::size_t bits = filter_.size() * 64;
  bool all = true;
  ForEachProbe(hash, bits,
               [&](std::size_t bit) { all = all && (filter_[bit / 64] >> bit % 64 & 1); });
  return all;
}

std::optional<std::uint32_t> PlaceSet::FindSpilled(std::uint64_t hash) const {
  if (!MayBeSpilled(hash)) return std::nullopt;
  unsigned char block[kBlock * kEntryBytes];
  for (const Run& run : runs_) {
    const auto after = std::upper_bound(run.BlockFirst.begin(), run.BlockFirst.end(), hash);
    if (after == run.BlockFirst.begin()) continue;
    const auto index = static_cast<std::size_t>(after - run.BlockFirst.begin() - 1);
    const std::size_t first = index * kBlock;
    const std::size_t n = std::min(kBlock, run.Count - first);
    if (run.File.ReadAt(first * kEntryBytes, block, n * kEntryBytes) != 0) {
      spilling_ = false;  // nothing more goes where it may not come back from
      return kUnreadInput;
    }
    std::size_t low = 0, high = n;
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      const Entry entry = Get(block + middle * kEntryBytes);
      if (entry.Hash == hash) return entry.Input;
      if (entry.Hash < hash) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
  }
  return std::nullopt;
}

std::optional<std::uint32_t> PlaceSet::Find(std::string_view place) const {
  const std::uint64_t hash = PlaceHash(place);
  if (std::optional<std::uint32_t> recent = FindRecent(hash)) return recent;
  return FindSpilled(hash);
}

std::optional<std::uint32_t> PlaceSet::Claim(std::string_view place, std::uint32_t input) {
  const std::uint64_t hash = PlaceHash(place);
  if (std::optional<std::uint32_t> earlier = FindRecent(hash)) return earlier;
  if (std::optional<std::uint32_t> earlier = FindSpilled(hash)) return earlier;
  Insert(hash, input);
  return std::nullopt;
}

void PlaceSet::Add(std::string_view place, std::uint32_t input) {
  Insert(PlaceHash(place), input);
}

void PlaceSet::Insert(std::uint64_t hash, std::uint32_t input) {
  // Open addressing, at most seven eighths full.
  if ((used_ + 1) * 8 > hashes_.size() * 7) {
    if (hashes_.size() < recentLimit_ || !spilling_ || !Spill()) Grow();
  }
  const std::size_t mask = hashes_.size() - 1;
  std::size_t slot = hash & mask;
  while (hashes_[slot] != 0) slot = (slot + 1) & mask;
  hashes_[slot] = hash;
  inputs_[slot] = input;
  ++used_;
}

void PlaceSet::Grow() {
  // The first table is small, so a run of a few inputs touches little memory.
  std::vector<std::uint64_t> hashes(hashes_.empty() ? std::min<std::size_t>(64, recentLimit_)
                                                    : hashes_.size() * 2);
  std::vector<std::uint32_t> inputs(hashes.size());
  const std::size_t mask = hashes.size() - 1;
  for (std::size_t at = 0; at < hashes_.size(); ++at) {
    if (hashes_[at] == 0) continue;
    std::size_t slot = hashes_[at] & mask;
    while (hashes[slot] != 0) slot = (slot + 1) & mask;
    hashes[slot] = hashes_[at];
    inputs[slot] = inputs_[at];
  }
  hashes_.swap(hashes);
  inputs_.swap(inputs);
}

// The table's places to a new run; false (and no more spills) when no
// scratch file takes them, the table then holding them as before.
bool PlaceSet::Spill() {
  std::vector<Entry>& entries = sorting_;
  entries.clear();
  for (std::size_t at = 0; at < hashes_.size(); ++at) {
    if (hashes_[at] != 0) entries.push_back({hashes_[at], inputs_[at]});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.Hash < b.Hash; });
  Run run;
  RunWriter writer(run.File, run.BlockFirst);
  for (const Entry& entry : entries) writer.Add(entry);
  if (!run.File.Usable() || !writer.Finish()) {
    spilling_ = false;
    return false;
  }
  run.Count = entries.size();
  runs_.push_back(std::move(run));
  spilled_ += entries.size();
  // (A filter lost to a failed rebuild also stopped the spills.)
  if (spilled_ > filterCapacity_) {
    RebuildFilter(std::max(spilled_, filterCapacity_) * 5 / 4);
  } else {
    for (const Entry& entry : entries) Filter(entry.Hash);
  }
  std::fill(hashes_.begin(), hashes_.end(), 0);
  used_ = 0;
  while (runs_.size() >= 2 && runs_[runs_.size() - 1].Level == runs_[runs_.size() - 2].Level) {
    MergeLastTwo();
  }
  return true;
}

void PlaceSet::Filter(std::uint64_t hash) {
  ForEachProbe(hash, filter_.size() * 64,
               [&](std::size_t bit) { filter_[bit / 64] |= std::uint64_t{1} << bit % 64; });
}

// A larger filter, set again from every run. The old one goes first, so the
// two are never held at once; when a run cannot be read, there is no filter
// and every search reads the runs.
void PlaceSet::RebuildFilter(std::size_t capacity) {
  filter_.clear();
  filter_.shrink_to_fit();
  filter_.assign((capacity * 8 + 63) / 64, 0);
  filterCapacity_ = capacity;
  for (const Run& run : runs_) {
    RunReader reader(run.File, run.Count);
    for (Entry entry{}; reader.Next(entry);) Filter(entry.Hash);
    if (reader.Failed()) {
      spilling_ = false;
      filter_.clear();
      filter_.shrink_to_fit();
      return;
    }
  }
}

// The two newest runs as one; left as they are when that cannot be written.
void PlaceSet::MergeLastTwo() {
  Run& older = runs_[runs_.size() - 2];
  Run& newer = runs_.back();
  Run merged;
  merged.Level = older.Level + 1;
  RunWriter writer(merged.File, merged.BlockFirst);
  RunReader a(older.File, older.Count), b(newer.File, newer.Count);
  Entry fromA{}, fromB{};
  bool hasA = a.Next(fromA), hasB = b.Next(fromB);
  while (hasA || hasB) {
    if (hasA && (!hasB || fromA.Hash <= fromB.Hash)) {
      writer.Add(fromA);
      hasA = a.Next(fromA);
    } else {
      writer.Add(fromB);
      hasB = b.Next(fromB);
    }
  }
  if (a.Failed() || b.Failed() || !merged.File.Usable() || !writer.Finish()) {
    // Not merged: no more runs, which would each hold a file open; the
    // table grows in memory from now on.
    newer.Level = -1;
    spilling_ = false;
    return;
  }
  merged.Count = writer.Count();
  runs_.pop_back();
  runs_.back() = std::move(merged);
}
