// The escapes that follow a colour file's picture: the menu clean-up below
// a homed picture and the cursor moved up after a cleared one, as the
// dialog, the command line and the scrolling form write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/fixed_string.hpp"

/// What follows the reset escape: with HomeFirst the menu clean-up, with
/// ClearFirst the cursor moved up some lines; neither in the unpositioned form.
struct ColourTail {
  bool Menu = false;                    // blank the rows below the picture (HomeFirst only)
  std::optional<std::int16_t> LinesUp;  // move the cursor up after the display (ClearFirst only)
};

/// The clean-up blanks the rows below the picture down to this one.
inline constexpr int kLastCleanedRow = 21;

/// A number's text inside an escape: its decimal text cut to two characters.
FixedString<2> EscapeNumber(int value);

/// The menu clean-up from the row below the picture: that row blanked, each
/// row down to kLastCleanedRow blanked, and the cursor back at the first.
std::string MenuCleanUp(int fromRow);

/// The escape that moves the cursor up the given number of lines.
std::string CursorUp(std::int16_t lines);
