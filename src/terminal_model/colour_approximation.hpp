// Colours beyond the PC's sixteen, as art files hold them (the xterm
// palette's 256 entries, 24-bit RGB), each taken as the nearest of the
// sixteen VGA colours.
#pragma once

#include <cstdint>

/// A colour as one of the sixteen: its PC colour number, and whether that is
/// the colour itself or only the nearest to it.
struct VgaColour {
  std::uint8_t Pc = 0;
  bool Exact = true;

  bool operator==(const VgaColour&) const = default;
};

/// The VGA colour nearest to 0xRRGGBB by squared RGB distance, the lower PC
/// number on a tie.
VgaColour NearestVgaColour(std::uint32_t rgb);

/// An entry of the xterm 256-colour palette: 0-15 the sixteen ANSI colours by
/// their number (exact), 16-255 the nearest VGA colour to the entry's RGB.
VgaColour PaletteVgaColour(int entry);
