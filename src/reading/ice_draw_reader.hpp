// iCE Draw (.IDF): 04h "1.4", the window (x1, y1, x2, y2, 16-bit
// little-endian), the cells with runs, then the 4096-byte 8x16 font and the
// 48-byte palette at the file's end.
#pragma once

#include "reading/container_kinds.hpp"

/// The picture of an iCE Draw file's bytes: always iCE, in its own palette
/// and font. A run is the cell 01h 00h, a 16-bit count (its low byte
/// counts) and the cell repeated; the window's x2 is the last column.
ContainerReading ReadIceDraw(FileBytes bytes);
