// The PC's codes for keys: the named keys that have scan codes, with what
// each gives with Shift, Ctrl or Alt, and the codes of typed characters.
// The key decoder's escape sequences and characters end up here.
#pragma once

#include <cstdint>

#include "platform/pc/platform.hpp"

// The keys that have scan codes, and what the PC gives with each modifier
// (enhanced keyboard BIOS). 0 where the PC has no code: a key without a character.
enum NamedKey : std::uint8_t {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kCentre,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kBackTab,
  kNamedKeys
};

struct Codes {
  std::uint8_t Plain, Shift, Ctrl, Alt;
};

// Modifier bits as xterm counts them (parameter value - 1).
inline constexpr unsigned kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

/// The PC's key for a named key with the modifiers held.
KeyEvent Named(NamedKey key, unsigned mods);
/// The named key a number of places after another (F1 + 3 is F4).
NamedKey Offset(NamedKey base, int by);
/// A key with Alt added: a named key's plain code becomes its Alt code, another
/// key without a character stays as it is, and a character is unknown.
KeyEvent WithAlt(KeyEvent key);

/// A typed character (Unicode) as the PC's key: controls as themselves,
/// DEL as Backspace, characters that code page 437 lacks as unknown.
KeyEvent CharKey(char32_t ch);
/// Alt with a typed character: the key's scan code (letters, digits, the
/// keys beside them), or none.
KeyEvent AltKey(std::uint8_t ch);

/// A key without a character that the PC has no scan code for.
inline constexpr KeyEvent kUnknownKey{0, true};
