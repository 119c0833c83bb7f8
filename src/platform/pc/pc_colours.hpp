// The PC's sixteen text colours by name, and the colour numbers ANSI
// terminals give the eight base ones: the one table of each.
#pragma once

#include <cstdint>

// An attribute byte: blink (or bright background) in bit 7, the background
// colour in bits 4-6, the foreground colour (bright ones 8-15) in bits 0-3.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

/// The ANSI colour number (30 + n foreground, 40 + n background) of each base
/// PC colour 0-7: the PC counts blue as 1 and red as 4, ANSI the other way
/// round, and likewise cyan 3 and brown 6.
inline constexpr std::uint8_t kAnsiColourOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

/// The PC colour of each ANSI colour number 0-7 (the table is its own inverse).
constexpr int PcColourOfAnsi(int ansi) {
  return kAnsiColourOf[ansi & 7];
}
static_assert(PcColourOfAnsi(kAnsiColourOf[kBrown]) == kBrown);
