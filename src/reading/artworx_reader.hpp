// Artworx (.ADF): a version byte, a 64-entry palette of 6-bit red, green and
// blue, a 4096-byte 8x16 font, then 80-column cells to the end.
#pragma once

#include "reading/container_kinds.hpp"

/// The picture of an Artworx file's bytes: always iCE, in its own palette
/// (entries 0-5, 20, 7 and 56-63 are the 16 colours, as an EGA's palette
/// registers pick them) and font.
ContainerReading ReadArtworx(FileBytes bytes);
