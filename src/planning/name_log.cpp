// The name log: the names end to end in one scratch file, the 8-byte start
// of each in another, both written a piece at a time.
#include "planning/name_log.hpp"

#include <cstring>

namespace {

constexpr std::size_t kPiece = 64 * 1024;  // written at once

}  // namespace

bool NameLog::Flush(std::optional<HostScratchFile>& file, std::string& tail) {
  if (!file) file.emplace();
  bad_ = bad_ || !file->Usable() || file->Append(tail) != 0;
  tail.clear();
  return !bad_;
}

void NameLog::Add(std::string_view name) {
  // A full piece is written before it would grow: the tails keep the room
  // they were given.
  if (!namesTail_.empty() && namesTail_.size() + name.size() > kPiece) Flush(names_, namesTail_);
  if (startsTail_.size() + 8 > kPiece) Flush(starts_, startsTail_);
  if (bad_) return;
  // The room is taken with the second name: a run of one input takes none.
  if (count_ == 1) {
    namesTail_.reserve(kPiece);
    startsTail_.reserve(kPiece);
  }
  char start[8];
  std::memcpy(start, &namesSize_, 8);
  startsTail_.append(start, 8);
  namesTail_ += name;
  namesSize_ += name.size();
  ++count_;
}

std::uint64_t NameLog::Start(std::uint32_t number) const {
  if (number == count_) return namesSize_;
  const std::uint64_t at = std::uint64_t{number} * 8;
  const std::uint64_t written = starts_ ? starts_->Size() : 0;
  std::uint64_t start = 0;
  if (at >= written) {
    std::memcpy(&start, startsTail_.data() + (at - written), 8);
  } else if (starts_->ReadAt(at, &start, 8) != 0) {
    bad_ = true;
  }
  return start;
}

std::optional<std::string> NameLog::Name(std::uint32_t number) const {
  if (bad_ || number >= count_) return std::nullopt;
  const std::uint64_t begin = Start(number);
  const std::uint64_t end = Start(number + 1);
  const std::uint64_t written = names_ ? names_->Size() : 0;
  if (bad_ || end < begin) return std::nullopt;
  std::string name(static_cast<std::size_t>(end - begin), '\0');
  // A piece is written whole: a name is in the file or in the tail.
  if (begin < written) {
    if (names_->ReadAt(begin, name.data(), name.size()) != 0) {
      bad_ = true;
      return std::nullopt;
    }
  } else {
    std::memcpy(name.data(), namesTail_.data() + (begin - written), name.size());
  }
  return name;
}
