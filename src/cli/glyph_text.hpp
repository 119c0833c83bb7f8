// Output for modern terminals: every character of the image as its Unicode
// glyph in UTF-8, the escapes unchanged, so no byte of the picture acts as a
// control code.
#pragma once

#include <string>
#include <string_view>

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
std::string RestoreBeforeColour(std::string_view bytes);
