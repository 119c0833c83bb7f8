// XBin (.XB): an 11-byte header ("XBIN", 1Ah, width, height, font height,
// flags), then the palette, the font and the cells, raw or in runs, as the
// flags say.
#pragma once

#include "reading/container_kinds.hpp"

/// The picture of an XBin file's bytes. 80-column XBins of up to 2000 rows
/// with 256-character fonts are read; blinking bit 7 unless the non-blink
/// flag is set. Its own palette and font, when it has them, are its look.
ContainerReading ReadXBin(FileBytes bytes);
