// Output for modern terminals: every character of the image as its Unicode
// glyph in UTF-8, the escapes unchanged, so no byte of the picture acts as a
// control code.
#pragma once

#include <string>
#include <string_view>

#include "common/picture.hpp"
#include "common/screen_image.hpp"

/// A picture's first rows for cat and less: each row's glyphs in UTF-8 behind
/// the colour escapes, ended by a colour reset and CR LF even when it fills
/// column 80; with clearFirst the screen is cleared and the cursor homed first.
/// Bright backgrounds of an iCE picture are SGR 100-107.
std::string Utf8PictureBytes(const Picture& picture, int rows, bool clearFirst);

/// The plain rows of a picture in UTF-8, for cat and less: each row's glyphs and CR LF.
std::string Utf8PlainPictureBytes(const Picture& picture, int rows);

/// Colour escapes with blink ("5;4N") written as bright backgrounds ("10N"),
/// for an iCE picture on a terminal of today.
std::string BrightBackgrounds(std::string_view bytes);
