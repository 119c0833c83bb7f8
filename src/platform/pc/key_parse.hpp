// The first key of the bytes a terminal has sent so far: escape sequences
// (CSI and SS3 in the forms of xterm, tmux, screen, the Linux console and
// rxvt), Alt as an Esc prefix, and UTF-8 or Latin-1 characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/pc/key_sequences.hpp"

/// How the terminal encodes characters beyond ASCII.
enum class InputCharset {
  Utf8,
  Latin1,  // one byte a character, ISO-8859-1 (any other 8-bit locale is read as it)
};

/// The first key of the pending bytes (not empty), or kNeedMore when they may still grow.
Parsed Parse(std::string_view s, InputCharset charset);
/// What the pending bytes (not empty) mean once nothing more is coming for them.
Parsed ParseTimedOut(std::string_view s);
