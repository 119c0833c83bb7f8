// Output for modern terminals: every character of the image as its Unicode
// glyph in UTF-8, the escapes unchanged, so no byte of the picture acts as a
// control code.
#pragma once

#include <string>
#include <string_view>

#include "common/picture.hpp"
#include "common/screen_image.hpp"

/// The image with every character replaced by a marker byte that no escape or
/// line end holds; attributes and the zero tail are kept. The writers treat
/// every character alike, so they write the marked image with the same bytes
/// around each character.
ImageBuffer MarkCharacters(const ImageBuffer& image);

/// The marked image's output with each marker, in order, replaced by the
/// glyph of the image's cell of the same order.
std::string WithGlyphs(std::string_view marked, const ImageBuffer& image);

/// Puts each line's opening colour escape after the cursor restore that
/// follows it. The host's ANSI driver restores only the cursor's place, so the
/// order does not matter there; xterm and tmux restore the colour saved with
/// the place as well, which would undo an escape written before the restore.
std::string RestoreBeforeColour(std::string bytes);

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
