// The first key of the bytes a terminal has sent so far: escape sequences
// (CSI and SS3 in the forms of xterm, tmux, screen, the Linux console and
// rxvt), Alt as an Esc prefix, and UTF-8 or Latin-1 characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/pc/key_decoder.hpp"

inline constexpr char kEsc = '\x1b';
inline constexpr std::size_t kLongestSequence = 32;  // beyond this a "sequence" is noise

struct Parsed {
  enum Kind { kNeedMore, kKey, kOverlong } What = kNeedMore;
  KeyEvent Key{};
  std::size_t Length = 0;
};

inline Parsed NeedMore() {
  return Parsed{};
}
inline Parsed Got(KeyEvent key, std::size_t length) {
  return Parsed{Parsed::kKey, key, length};
}

/// The key a sequence ESC [ ... (csi) or ESC O ... begins with, from its
/// third byte. A byte that cannot belong to it ends it, as a key of its own length.
Parsed ParseSequence(std::string_view s, bool csi);

/// The first key of the pending bytes (not empty), or kNeedMore when they may still grow.
Parsed Parse(std::string_view s, InputCharset charset);
/// What the pending bytes (not empty) mean once nothing more is coming for them.
Parsed ParseTimedOut(std::string_view s);
