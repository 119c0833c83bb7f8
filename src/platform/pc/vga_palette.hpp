// The VGA's 16 text colours, and their nearest match in the 256-colour palette
// of xterm-like terminals.
#pragma once

#include <cstdint>

/// The colour's RGB as 0xRRGGBB (PC colour number 0-15).
std::uint32_t VgaRgb(int pcColour);

/// The entry of the xterm 256-colour palette nearest to the VGA colour. Only
/// entries 16-255 are considered: 0-15 are the terminal's own, set by its user.
int NearestPaletteEntry(int pcColour);
