// Runs of blanks, for erasing a prompt with exactly as many cells as it took.
#pragma once

#include <cstddef>
#include <string_view>

/// count blanks, at most a screen row's 80.
constexpr std::string_view Blanks(std::size_t count) {
  constexpr std::string_view kRow =
      "                                                                                ";
  static_assert(kRow.size() == 80);
  return kRow.substr(0, count < kRow.size() ? count : kRow.size());
}
