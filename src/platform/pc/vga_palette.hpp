// The VGA's 16 text colours, and their nearest match in the 256-colour palette
// of xterm-like terminals.
#pragma once

#include <cstdint>

/// The colour's RGB as 0xRRGGBB (PC colour number 0-15).
std::uint32_t VgaRgb(int pcColour);

/// An entry of the xterm 256-colour palette from 16 to 255 as 0xRRGGBB (entries
/// 0-15 are the terminal's own colours, set by its user).
std::uint32_t XtermPaletteRgb(int entry);

/// The entry of the xterm 256-colour palette nearest to the VGA colour. Only
/// entries 16-255 are considered: 0-15 are the terminal's own, set by its user.
int NearestPaletteEntry(int pcColour);
