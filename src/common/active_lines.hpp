// The rule for an answer to "how many active lines", shared by the dialog and
// the command line.
#pragma once

#include <cstdint>

#include "common/screen_image.hpp"

/// The image has 25 rows; a larger answer would have the writers read past it.
/// Zero and below stay as given: the writers have their own handling of them.
constexpr std::int16_t LimitActiveLines(std::int16_t answer) {
  return answer > kScreenRows ? static_cast<std::int16_t>(kScreenRows) : answer;
}
