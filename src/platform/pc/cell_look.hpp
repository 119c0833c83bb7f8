// How one cell of the PC's text screen is shown on a terminal of a given
// colour depth: its glyph, its colours as PC colour numbers, and the
// attributes that stand in for what the terminal cannot show directly.
#pragma once

#include <cstdint>

/// What the terminal can show.
enum class ColourDepth {
  Monochrome,  // no colours, or the monochrome adapter (mode 7)
  Eight,       // 8 colours; bright foregrounds are bold
  Sixteen,     // 16 colours or more
};

struct CellLook {
  char32_t Glyph = U' ';
  int Foreground = 7;  // PC colour 0-15 (0-7 at 8 colours); light grey when monochrome
  int Background = 0;  // PC colour 0-7; black when monochrome
  bool Bold = false;
  bool Blink = false;
  bool Underline = false;
  bool Reverse = false;
  bool operator==(const CellLook&) const = default;
};

/// The look of the character and attribute bytes of a cell.
CellLook LookOfCell(std::uint8_t ch, std::uint8_t attr, ColourDepth depth);
