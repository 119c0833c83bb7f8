// Decimal text of a number, right-aligned in a field: the one way numbers are
// turned into text on the screen and inside escapes. It runs after every byte
// the encoder walks, so it stays cheap (no formatting library).
#pragma once

#include "common/fixed_string.hpp"

using NumberText = FixedString<24>;

/// The value in decimal, a minus sign first when negative, padded on the left
/// with blanks to the width (a wider number is not cut; width 0 pads nothing).
constexpr NumberText DecimalText(long value, int width = 0) {
  char digits[24];  // filled from the end; only the written part is read
  int at = 24;
  bool negative = value < 0;
  unsigned long magnitude =
      negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) digits[--at] = '-';
  while (24 - at < width && at > 0) digits[--at] = ' ';
  return NumberText(std::string_view(digits + at, static_cast<std::size_t>(24 - at)));
}

static_assert(DecimalText(7, 3) == "  7" && DecimalText(1000, 3) == "1000");
static_assert(DecimalText(-3) == "-3" && DecimalText(0, 2) == " 0");
