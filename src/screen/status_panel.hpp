// The status panel shown while an output file is written: the double-line
// frame with its title, the file names and the credit block; the encoder's
// counter labels and escape box; and the fields that show running values.
#pragma once

#include <string_view>

#include "common/conversion_state.hpp"

/// The name upper-cased (a-z only) and padded with blanks to 14 characters.
FileName PadUpper(std::string_view name);

/// Draws the frame and the names; leaves white on black and the cursor at (53,15).
void DrawStatusFrame();

/// The encoder's labels and the escape box, in the colours DrawStatusFrame leaves.
void DrawEncoderLabels();

/// A value as decimal text right-aligned in a field of the width, light red on
/// black, at an absolute position (a wider number takes more columns to the right).
void ShowPanelNumber(int column, int row, int width, long value);
