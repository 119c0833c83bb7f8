// The names of a run's inputs by their number, out of memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/host_files.hpp"

/// Each name is added in turn (input 0, 1, 2 ...) to a scratch file, and
/// where it begins to another, so that an input named long ago is found
/// with two reads however many came since; the latest wait in memory until
/// a piece is full. Once a scratch file fails, no name is given.
class NameLog {
 public:
  void Add(std::string_view name);
  /// The name of the input of that number; none when it was not added or a
  /// scratch file failed.
  std::optional<std::string> Name(std::uint32_t number) const;

 private:
  std::uint64_t Start(std::uint32_t number) const;  // where the name begins (bad_ on failure)
  bool Flush(std::optional<HostScratchFile>& file, std::string& tail);

  std::optional<HostScratchFile> names_, starts_;  // made when a piece first fills
  std::string namesTail_;                          // the names not written yet
  std::string startsTail_;                         // their starts, 8 bytes each
  std::uint64_t namesSize_ = 0;                    // all names' bytes, the tail's too
  std::uint32_t count_ = 0;
  mutable bool bad_ = false;
};
