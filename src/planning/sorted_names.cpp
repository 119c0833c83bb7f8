// Sorting names in runs: each run a stretch of the scratch file holding
// NUL-ended names in byte order; the merge takes the least head each time.
#include "planning/sorted_names.hpp"

#include <algorithm>
#include <functional>

namespace {

constexpr std::size_t kPiece = 2048;         // read from a run at once
constexpr std::size_t kFanIn = 64;           // runs merged at once
constexpr std::size_t kWritten = 64 * 1024;  // written to a run at once
// What a name held costs besides its string: its allocation when it is
// longer than a short string holds.
std::size_t HeldCost(const std::string& name) {
  return name.size() > 15 ? name.size() + 1 : 0;
}

// The heap's order: the least head on top.
struct HeadAfter {
  template <typename Run>
  bool operator()(const Run* a, const Run* b) const {
    return a->Head > b->Head;
  }
};

}  // namespace

SortedNames::SortedNames(std::size_t budget) : budget_(budget) {}

void SortedNames::Add(std::string name) {
  heldBytes_ += HeldCost(name);
  held_.push_back(std::move(name));
  ++count_;
  const std::size_t held = heldBytes_ + held_.capacity() * sizeof(std::string);
  if (spilling_ && held > budget_ && !SpillHeld()) spilling_ = false;
}

// The names held, sorted, to a run of their own; false (all kept) when the
// scratch file does not take them.
bool SortedNames::SpillHeld() {
  if (!file_) file_.emplace();
  std::sort(held_.begin(), held_.end());
  Run run;
  run.Begin = run.At = file_->Size();
  std::string text;
  bool written = true;
  for (const std::string& name : held_) written = written && Write(text, name);
  if (!written || !Flush(text)) return false;
  run.End = file_->Size();
  held_.clear();
  held_.shrink_to_fit();
  heldBytes_ = 0;
  runs_.push_back(std::move(run));
  return true;
}

// Each kFanIn runs merged into one at the file's end. False, the runs as
// they were, when the merged ones cannot be written; false with Error() set
// when a run cannot be read.
bool SortedNames::MergePass() {
  std::vector<Run> merged;
  std::string text, name;
  for (std::size_t first = 0; first < runs_.size(); first += kFanIn) {
    std::vector<Run*> heads;
    for (std::size_t at = first; at < std::min(runs_.size(), first + kFanIn); ++at) {
      if (Advance(runs_[at])) heads.push_back(&runs_[at]);
    }
    std::make_heap(heads.begin(), heads.end(), HeadAfter{});
    Run out;
    out.Begin = out.At = file_->Size();
    bool written = true;
    while (written && !heads.empty() && error_ == 0) {
      TakeLeast(heads, name);
      written = Write(text, name);
    }
    if (error_ != 0) return false;
    if (!written || !Flush(text)) {
      for (Run& run : runs_) {
        run.At = run.Begin;
        run.Piece.clear();
        run.PieceAt = 0;
      }
      return false;
    }
    out.End = file_->Size();
    merged.push_back(std::move(out));
  }
  runs_ = std::move(merged);
  return true;
}

void SortedNames::Seal() {
  // Names that a run would not take stay held, merged with the runs.
  if (!runs_.empty() && !held_.empty()) SpillHeld();
  // Few enough runs that their pieces stay small however many names there are.
  while (runs_.size() > kFanIn && MergePass()) {
  }
  if (error_ != 0) return;
  std::sort(held_.begin(), held_.end(), std::greater<>());
  for (Run& run : runs_) {
    if (Advance(run)) heads_.push_back(&run);
    if (error_ != 0) return;
  }
  std::make_heap(heads_.begin(), heads_.end(), HeadAfter{});
}

bool SortedNames::Advance(Run& run) {
  run.Head.clear();
  for (;;) {
    if (run.PieceAt == run.Piece.size()) {
      if (run.At == run.End) return false;
      run.Piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, run.End - run.At)));
      if (const int rc = file_->ReadAt(run.At, run.Piece.data(), run.Piece.size()); rc != 0) {
        error_ = rc;
        return false;
      }
      run.At += run.Piece.size();
      run.PieceAt = 0;
    }
    const std::size_t end = run.Piece.find('\0', run.PieceAt);
    const std::size_t stop = end == std::string::npos ? run.Piece.size() : end;
    run.Head.append(run.Piece, run.PieceAt, stop - run.PieceAt);
    run.PieceAt = end == std::string::npos ? stop : stop + 1;
    if (end != std::string::npos) return true;
  }
}

bool SortedNames::Next(std::string& name) {
  if (error_ != 0) return false;
  Run* least = heads_.empty() ? nullptr : heads_.front();
  if (!held_.empty() && (least == nullptr || held_.back() < least->Head)) {
    name = std::move(held_.back());
    held_.pop_back();
    return true;
  }
  if (least == nullptr) return false;
  // A run that cannot be read ends the names after this one (Error() says why).
  TakeLeast(heads_, name);
  return true;
}

void SortedNames::TakeLeast(std::vector<Run*>& heads, std::string& name) {
  std::pop_heap(heads.begin(), heads.end(), HeadAfter{});
  Run& least = *heads.back();
  name = std::move(least.Head);
  if (Advance(least)) {
    std::push_heap(heads.begin(), heads.end(), HeadAfter{});
  } else {
    heads.pop_back();
  }
}

bool SortedNames::Write(std::string& text, std::string_view name) {
  text += name;
  text += '\0';
  return text.size() < kWritten || Flush(text);
}

bool SortedNames::Flush(std::string& text) {
  const bool ok = file_->Append(text) == 0;
  text.clear();
  return ok;
}
