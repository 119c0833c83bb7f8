// Sorting names in runs: each run a stretch of the scratch file holding
// NUL-ended names in byte order; the merge takes the least head each time.
#include "cli/sorted_names.hpp"

#include <algorithm>
#include <functional>

namespace {

constexpr std::size_t kPiece = 2048;  // read from a run at once
// What a name held costs besides its bytes: the string, and its allocation
// when it is longer than a short string holds.
std::size_t HeldCost(const std::string& name) {
  return sizeof(std::string) + (name.size() > 15 ? name.size() + 1 : 0);
}

}  // namespace

SortedNames::SortedNames(std::size_t budget) : budget_(budget) {}

void SortedNames::Add(std::string name) {
  heldBytes_ += HeldCost(name);
  held_.push_back(std::move(name));
  ++count_;
  if (spilling_ && heldBytes_ > budget_ && !SpillHeld()) spilling_ = false;
}

// The names held, sorted, to a run of their own; false (all kept) when the
// scratch file does not take them.
bool SortedNames::SpillHeld() {
  if (!file_) file_.emplace();
  std::sort(held_.begin(), held_.end());
  Run run;
  run.At = file_->Size();
  std::string text;
  for (const std::string& name : held_) {
    text += name;
    text += '\0';
    if (text.size() >= 64 * 1024) {
      if (file_->Append(text) != 0) return false;
      text.clear();
    }
  }
  if (!file_->Usable() || file_->Append(text) != 0) return false;
  run.End = file_->Size();
  held_.clear();
  held_.shrink_to_fit();
  heldBytes_ = 0;
  runs_.push_back(std::move(run));
  return true;
}

namespace {

// The heap's order: the least head on top.
struct HeadAfter {
  template <typename Run>
  bool operator()(const Run* a, const Run* b) const {
    return a->Head > b->Head;
  }
};

}  // namespace

void SortedNames::Seal() {
  // Names that a run would not take stay held, merged with the runs.
  if (!runs_.empty() && !held_.empty()) SpillHeld();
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
  std::pop_heap(heads_.begin(), heads_.end(), HeadAfter{});
  name = std::move(least->Head);
  // A run that cannot be read ends the names after this one (Error() says why).
  if (Advance(*least)) {
    std::push_heap(heads_.begin(), heads_.end(), HeadAfter{});
  } else {
    heads_.pop_back();
  }
  return true;
}
