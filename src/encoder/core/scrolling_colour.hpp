// The colour file's scrolling form, for pictures taller than the screen: the
// rows in order with no screen positions, so that the terminal's own scrolling
// carries the picture up, every row whole on the DOS console (which wraps at
// column 80 at once) and on the xterm family (which wraps only with the next
// character).
#pragma once

#include <string>
#include <string_view>

#include "common/picture.hpp"
#include "encoder/core/colour_encoding.hpp"
#include "encoder/core/sgr_table.hpp"

/// BBS terminals show attribute bit 7 as a bright background after ESC
/// "[?33h", and SyncTERM stops it blinking only after ESC "[?35h" as well
/// (each cell keeps the look it was drawn with, so both come first). The DOS
/// console's driver ends each escape at "?" and prints "33h" and "35h": the
/// CR and ESC "[K" after them take those six characters back off its row,
/// and do the same on every terminal (the row is the one the picture begins
/// on, or one a clear screen or a position leaves).
inline constexpr std::string_view kIceColoursOn = "\x1b[?33h\x1b[?35h\r\x1b[K";

/// The scrolling colour file of the picture's first activeLines rows (1 to
/// picture.Rows; a count outside is brought into that range). The file opens
/// with kIceColoursOn for an iCE picture (never switched back: on those
/// terminals the switch acts on the whole screen at once) and with
/// kClearAndHome when clearFirst. Every row is written in all its 80 cells, a
/// colour escape (SgrFor) before each character whose attribute differs from
/// the one before. Output lines end in CR LF and are at most kLineLengthLimit
/// characters before it; a line never ends right after a row's 80th
/// character, where only the DOS console has wrapped. A line ended inside a
/// row at column c closes with ESC "[0m" (the row a scroll brings in then
/// takes no background), and the next begins ESC "[A" ESC "[<c>C" (back to
/// the row, whether or not the line feed scrolled) and the next character's
/// escape. The file ends with ESC "[0m" right after the last row.
std::string ScrollingColourBytes(const Picture& picture, int activeLines, bool clearFirst,
                                 EncoderObserver* observer = nullptr);
