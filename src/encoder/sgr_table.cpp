// The colour escapes of all 256 attributes, built once at compile time from
// the attribute's bits: the encoder looks one up at every colour change.
#include "encoder/sgr_table.hpp"

namespace {

// ANSI numbers red 1 and blue 4, PC the other way round; likewise cyan and brown.
constexpr char kAnsiDigit[8] = {
    '0',  // 0 black
    '4',  // 1 blue
    '2',  // 2 green
    '6',  // 3 cyan
    '1',  // 4 red
    '5',  // 5 magenta
    '3',  // 6 brown
    '7',  // 7 light grey
};

constexpr char kEsc = '\x1b';
constexpr std::size_t kLongest = 14;

struct Escape {
  char Text[kLongest] = {};
  std::size_t Length = 0;
  constexpr void Append(char c) { Text[Length++] = c; }
};

constexpr Escape Build(int attribute) {
  Escape sgr;
  sgr.Append(kEsc);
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
  sgr.Append(kAnsiDigit[value >> 4]);
  value &= 0x0F;
  if (value > 7) {
    sgr.Append(';');
    sgr.Append('1');
    value -= 8;
  }
  sgr.Append(';');
  sgr.Append('3');
  sgr.Append(kAnsiDigit[value]);
  sgr.Append('m');
  return sgr;
}

// Built once at compile time: the encoder looks an escape up at every colour change.
struct EscapeTable {
  Escape Entries[256];
  constexpr EscapeTable() {
    for (int attribute = 0; attribute < 256; ++attribute) Entries[attribute] = Build(attribute);
  }
};
constexpr EscapeTable kEscapes;
static_assert(kEscapes.Entries[0].Length == 10 && kEscapes.Entries[255].Length == 14);

}  // namespace

std::string_view SgrFor(std::uint8_t attribute) {
  const Escape& sgr = kEscapes.Entries[attribute];
  return {sgr.Text, sgr.Length};
}
