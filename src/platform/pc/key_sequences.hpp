// The keys of escape sequences: what a parse of the pending bytes gives, and
// the CSI and SS3 forms' keys (key_sequences.cpp). The parser of the whole
// input (key_parse.hpp) builds on this, not the other way round.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/pc/platform.hpp"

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
