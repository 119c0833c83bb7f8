// TundraDraw (.TND): 18h "TUNDRA24", then the cells' characters in order,
// 80 to a row, with codes among them: 01h and a 32-bit big-endian row and
// column moves; 02h, 04h and 06h, each followed by the character to draw and
// 00h R G B for the foreground, the background or (06h) both, set colours.
#pragma once

#include <cstdint>

#include "reading/container_kinds.hpp"

/// The picture of a TundraDraw file's bytes: always iCE; each 24-bit colour
/// becomes the nearest of the 16 VGA colours.
ContainerReading ReadTundraDraw(FileBytes bytes);
