// The PC's attribute byte as the terminal can show it.
#include "platform/pc/cell_look.hpp"

#include "platform/pc/cp437.hpp"

CellLook LookOfCell(std::uint8_t ch, std::uint8_t attr, ColourDepth depth) {
  CellLook look;
  look.Glyph = Cp437ToUnicode(ch);
  look.Blink = (attr & 0x80) != 0;
  if (depth == ColourDepth::Monochrome) {
    // The monochrome adapter: underline, intensity, reverse and blink only;
    // black on black (with or without intensity) shows nothing.
    if ((attr & 0x77) == 0x00) look.Glyph = U' ';
    look.Reverse = (attr & 0x77) == 0x70;
    look.Underline = (attr & 0x07) == 0x01;
    look.Bold = (attr & 0x08) != 0;
    return look;
  }
  look.Foreground = attr & 0x0F;
  look.Background = (attr >> 4) & 0x07;
  if (depth == ColourDepth::Eight && look.Foreground >= 8) {
    // Bold is how 8-colour terminals show the bright colours, dark grey as bright black.
    look.Bold = true;
    look.Foreground -= 8;
  } else if (look.Foreground == 0 && look.Background == 0) {
    look.Glyph = U' ';  // black on black: nothing to see, so nothing to select either
  }
  return look;
}
