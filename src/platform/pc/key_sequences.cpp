// Escape sequences to keys: the CSI forms ESC [ n ~ and ESC [ 1 ; m X, the
// SS3 forms ESC O X, and the variants of rxvt and the Linux console.
#include "platform/pc/key_sequences.hpp"

#include <optional>

#include "platform/pc/pc_key_codes.hpp"

namespace {

// The numeric parameters of a sequence ("15;5" gives 15 and 5); missing ones are 0.
struct Params {
  int First = 0;
  int Second = 0;
  int Count = 0;
};
Params ReadParams(std::string_view text) {
  Params params;
  if (text.empty()) return params;
  int values[2] = {0, 0};
  int field = 0;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      if (field < 2 && values[field] < 10000) values[field] = values[field] * 10 + (ch - '0');
    } else if (ch == ';' || ch == ':') {
      ++field;
    } else {
      params.Count = -1;  // private markers ("<", "?"): replies and mouse reports, not keys
      return params;
    }
  }
  params.First = values[0];
  params.Second = values[1];
  params.Count = field + 1;
  return params;
}

unsigned Modifiers(int param) {
  return param >= 2 ? static_cast<unsigned>(param - 1) : 0;
}

// The keys named by a final letter: cursor keys, Home/End, keypad 5, F1-F4.
std::optional<NamedKey> LetterKey(char final) {
  switch (final) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'E':
      return kCentre;  // xterm's keypad 5 (KP_Begin)
    case 'G':
      return kCentre;  // the Linux console's and PuTTY's
    case 'P':
      return kF1;
    case 'Q':
      return kF2;
    case 'R':
      return kF3;
    case 'S':
      return kF4;
    case 'Z':
      return kBackTab;
    default:
      return std::nullopt;
  }
}

// rxvt's cursor keys with a modifier: the plain keys' final letters in lower case.
std::optional<NamedKey> RxvtCursorKey(char final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return LetterKey(static_cast<char>(final - 'a' + 'A'));
}

// The keys of the VT220 form ESC [ n ~: editing keys and function keys.
// Numbers 25-34 are F13-F20 on xterm and Shift-F3-F10 on the Linux console
// and rxvt, which is what they are on a PC keyboard too.
std::optional<KeyEvent> TildeKey(int number, unsigned mods) {
  switch (number) {
    case 1:
    case 7:
      return Named(kHome, mods);  // 7 and 8: rxvt
    case 2:
      return Named(kIns, mods);
    case 3:
      return Named(kDel, mods);
    case 4:
    case 8:
      return Named(kEnd, mods);
    case 5:
      return Named(kPgUp, mods);
    case 6:
      return Named(kPgDn, mods);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Named(Offset(kF1, number - 11), mods);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Named(Offset(kF6, number - 17), mods);
    case 23:
      return Named(kF11, mods);
    case 24:
      return Named(kF12, mods);
    case 25:
    case 26:
      return Named(Offset(kF3, number - 25), mods | kShift);
    case 28:
    case 29:
      return Named(Offset(kF5, number - 28), mods | kShift);
    case 31:
    case 32:
    case 33:
    case 34:
      return Named(Offset(kF7, number - 31), mods | kShift);
    default:
      return std::nullopt;
  }
}

// A complete CSI sequence: ESC [ params final.
KeyEvent CsiKey(std::string_view params, char final) {
  Params p = ReadParams(params);
  if (p.Count < 0) return kUnknownKey;
  switch (final) {
    case '~':
      return TildeKey(p.First, Modifiers(p.Second)).value_or(kUnknownKey);
    case '$':
      return TildeKey(p.First, kShift).value_or(kUnknownKey);  // rxvt's modifiers
    case '^':
      return TildeKey(p.First, kCtrl).value_or(kUnknownKey);
    case '@':
      return TildeKey(p.First, kCtrl | kShift).value_or(kUnknownKey);
    default:
      break;
  }
  if (auto key = RxvtCursorKey(final)) return Named(*key, kShift);  // rxvt's Shift with them
  auto key = LetterKey(final);
  if (!key || p.Count > 2 || (p.Count >= 1 && p.First > 1)) return kUnknownKey;
  return Named(*key, Modifiers(p.Second));
}

// A complete SS3 sequence: ESC O [modifier] final.
KeyEvent Ss3Key(std::string_view params, char final) {
  Params p = ReadParams(params);
  if (p.Count < 0) return kUnknownKey;
  // Older xterms put the modifier alone (ESC O 5 P), newer ones after a 1.
  unsigned mods = Modifiers(p.Count >= 2 ? p.Second : p.First);
  if (auto key = RxvtCursorKey(final)) return Named(*key, kCtrl);  // rxvt's Ctrl with them
  switch (final) {
    case 'M':
      return KeyEvent{13, false};  // the keypad in application mode
    case 'X':
      return KeyEvent{'=', false};
    case 'j':
      return KeyEvent{'*', false};
    case 'k':
      return KeyEvent{'+', false};
    case 'l':
      return KeyEvent{',', false};
    case 'm':
      return KeyEvent{'-', false};
    case 'n':
      return KeyEvent{'.', false};
    case 'o':
      return KeyEvent{'/', false};
    default:
      break;
  }
  if (final >= 'p' && final <= 'y')
    return KeyEvent{static_cast<std::uint8_t>('0' + final - 'p'), false};
  auto key = LetterKey(final);
  if (!key || *key == kBackTab) return kUnknownKey;
  return Named(*key, mods);
}

}  // namespace

Parsed ParseSequence(std::string_view s, bool csi) {
  if (s.size() < 3) return NeedMore();
  if (csi && s[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A ... ESC [ [ E
    if (s.size() < 4) return NeedMore();
    if (s[3] >= 'A' && s[3] <= 'E') return Got(Named(Offset(kF1, s[3] - 'A'), 0), 4);
    return Got(kUnknownKey, 4);
  }
  for (std::size_t i = 2; i < s.size(); ++i) {
    auto byte = static_cast<unsigned char>(s[i]);
    bool param = byte >= 0x30 && byte <= 0x3F;
    if (param) {
      if (i + 1 >= kLongestSequence) return Parsed{Parsed::kOverlong, kUnknownKey, i + 1};
      continue;
    }
    std::string_view params = s.substr(2, i - 2);
    // rxvt ends Shift-modified keys with "$", which is otherwise an intermediate byte.
    if (csi && byte == '$' && !params.empty()) return Got(CsiKey(params, '$'), i + 1);
    if (byte >= 0x20 && byte <= 0x2F) {
      // Intermediate bytes: valid, but no key has them.
      std::size_t j = i;
      while (j < s.size() && static_cast<unsigned char>(s[j]) >= 0x20 &&
             static_cast<unsigned char>(s[j]) <= 0x2F && j < kLongestSequence)
        ++j;
      if (j >= kLongestSequence) return Parsed{Parsed::kOverlong, kUnknownKey, j};
      if (j == s.size()) return NeedMore();
      auto last = static_cast<unsigned char>(s[j]);
      if (last >= 0x40 && last <= 0x7E) return Got(kUnknownKey, j + 1);
      return Got(kUnknownKey, j);
    }
    if (byte >= 0x40 && byte <= 0x7E) {
      char final = static_cast<char>(byte);
      return Got(csi ? CsiKey(params, final) : Ss3Key(params, final), i + 1);
    }
    return Got(kUnknownKey, i);  // a control or an 8-bit byte cuts it short
  }
  return NeedMore();
}
