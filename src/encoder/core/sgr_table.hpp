// The colour escape of one attribute byte. All 256 are built at compile time
// from the attribute's bits: the encoder looks one up at every colour change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pc/pc_colours.hpp"

/// Ends every colour file's picture, and every line that must take no colour
/// into a row a scroll brings in.
inline constexpr std::string_view kResetEscape = "\x1b[0m";
/// A cleared screen with the cursor home, on every terminal (the xterm family
/// does not home on ESC "[2J").
inline constexpr std::string_view kClearAndHome = "\x1b[2J\x1b[H";
/// One row up.
inline constexpr std::string_view kCursorUpOne = "\x1b[A";

/// Every escape is kept in a slot this wide, zero-padded, so that a copy may
/// move the whole slot in one go and count only the escape's length.
inline constexpr std::size_t kSgrSlot = 16;

namespace sgr_table {

// The ANSI digit of a base PC colour 0-7.
constexpr char AnsiDigit(int pcColour) {
  return static_cast<char>('0' + kAnsiColourOf[pcColour]);
}

struct Slot {
  char Bytes[kSgrSlot] = {};
  std::size_t Length = 0;
  constexpr void Append(char c) { Bytes[Length++] = c; }
};

constexpr Slot Build(int attribute) {
  Slot sgr;
  sgr.Append('\x1b');
  sgr.Append('[');
  sgr.Append('0');
  sgr.Append(';');
  bool separator = false;  // a ";" must come before the next parameter
  int value = attribute;
  if (value >= 128) {
    sgr.Append('5');
    separator = true;
    value -= 128;
  }
  if (separator) sgr.Append(';');
  sgr.Append('4');
  sgr.Append(AnsiDigit(value >> 4));
  value &= 0x0F;
  if (value > 7) {
    sgr.Append(';');
    sgr.Append('1');
    value -= 8;
  }
  sgr.Append(';');
  sgr.Append('3');
  sgr.Append(AnsiDigit(value));
  sgr.Append('m');
  return sgr;
}

// Entries 0-255 the attributes' escapes; entry 256 the empty one.
struct Table {
  Slot Entries[257];
  constexpr Table() {
    for (int attribute = 0; attribute < 256; ++attribute) Entries[attribute] = Build(attribute);
  }
};
inline constexpr Table kTable;

// An escape's length from the attribute's bits: 10, and 2 more each for
// "5;" (blink) and ";1" (bright). Worked out, not looked up, so a walk that
// chains escape after escape waits on no load for it.
constexpr std::size_t LengthOf(std::uint8_t attribute) {
  return 10u + ((attribute >> 6) & 2u) + ((attribute >> 2) & 2u);
}

constexpr bool LengthsAgree() {
  for (int attribute = 0; attribute < 256; ++attribute) {
    if (LengthOf(static_cast<std::uint8_t>(attribute)) != kTable.Entries[attribute].Length)
      return false;
  }
  return true;
}
static_assert(LengthsAgree());

}  // namespace sgr_table

/// The SGR escape of the attribute: ESC "[0;", "5;" when blinking, the
/// background, ";1" when bright, ";" and the foreground, "m" (10 to 14
/// characters). Its data may be read kSgrSlot bytes wide.
inline std::string_view SgrFor(std::uint8_t attribute) {
  return {sgr_table::kTable.Entries[attribute].Bytes, sgr_table::LengthOf(attribute)};
}

/// The empty escape, in a slot of its own like every other: what the encoder
/// holds before its first colour change.
inline std::string_view NoSgr() {
  return {sgr_table::kTable.Entries[256].Bytes, 0};
}
