// Escape sequences of xterm, tmux, screen, the Linux console and rxvt, Alt
// as an Esc prefix, UTF-8 or Latin-1 characters, all to PC key codes.
#include "platform/key_decoder.hpp"

#include <array>
#include <cstddef>

#include "platform/cp437.hpp"

namespace {

constexpr char kEsc = '\x1b';
constexpr std::size_t kLongestSequence = 32;  // beyond this a "sequence" is noise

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

// Shift with a grey cursor key gives the plain key's code, as on the PC.
constexpr std::array<Codes, kNamedKeys> kCodes = {{
    {0x48, 0x48, 0x8D, 0x98},  // Up
    {0x50, 0x50, 0x91, 0xA0},  // Down
    {0x4B, 0x4B, 0x73, 0x9B},  // Left
    {0x4D, 0x4D, 0x74, 0x9D},  // Right
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x49, 0x49, 0x84, 0x99},  // PgUp
    {0x51, 0x51, 0x76, 0xA1},  // PgDn
    {0x52, 0x52, 0x92, 0xA2},  // Ins
    {0x53, 0x53, 0x93, 0xA3},  // Del
    {0x4C, 0x4C, 0x8F, 0x00},  // keypad 5 (Alt with it types a code on the PC)
    {0x3B, 0x54, 0x5E, 0x68},  // F1; F2-F10 follow on
    {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A}, {0x3E, 0x57, 0x61, 0x6B},
    {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D}, {0x41, 0x5A, 0x64, 0x6E},
    {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70}, {0x44, 0x5D, 0x67, 0x71},
    {0x85, 0x87, 0x89, 0x8B},  // F11
    {0x86, 0x88, 0x8A, 0x8C},  // F12
    {0x0F, 0x0F, 0x0F, 0x00},  // Shift-Tab
}};

// Modifier bits as xterm counts them (parameter value - 1).
constexpr unsigned kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

KeyEvent Named(NamedKey key, unsigned mods) {
  const Codes& codes = kCodes[key];
  std::uint8_t scan = codes.Plain;
  if ((mods & (kAlt | kMeta)) != 0) {
    scan = codes.Alt;
  } else if ((mods & kCtrl) != 0) {
    scan = codes.Ctrl;
  } else if ((mods & kShift) != 0) {
    scan = codes.Shift;
  }
  return KeyEvent{scan, true};
}

NamedKey Offset(NamedKey base, int by) {
  return static_cast<NamedKey>(static_cast<int>(base) + by);
}

KeyEvent CharKey(char32_t ch) {
  if (ch == 0) return KeyEvent{3, true};  // Ctrl-@: code 0, scan code 3, as on the PC
  if (ch == '\r' || ch == '\n') return KeyEvent{13, false};
  if (ch == 0x7F) return KeyEvent{8, false};  // most terminals send DEL for Backspace
  if (ch < 0x20) return KeyEvent{static_cast<std::uint8_t>(ch), false};
  int code = Cp437FromUnicode(ch);
  if (code < 0) return kUnknownKey;
  return KeyEvent{static_cast<std::uint8_t>(code), false};
}

// Alt with a typed character: the key's scan code (letters, digits, the
// keys beside them), or none.
KeyEvent AltKey(std::uint8_t ch) {
  constexpr std::string_view kRows[] = {"qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  constexpr std::uint8_t kRowStart[] = {0x10, 0x1E, 0x2B};
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 'a');
  for (std::size_t row = 0; row < 3; ++row) {
    std::size_t at = kRows[row].find(static_cast<char>(ch));
    if (at != std::string_view::npos)
      return KeyEvent{static_cast<std::uint8_t>(kRowStart[row] + at), true};
  }
  if (ch >= '1' && ch <= '9') return KeyEvent{static_cast<std::uint8_t>(0x78 + ch - '1'), true};
  switch (ch) {
    case '0':
      return KeyEvent{0x81, true};
    case '-':
      return KeyEvent{0x82, true};
    case '=':
      return KeyEvent{0x83, true};
    case 0x7F:
    case 0x08:
      return KeyEvent{0x0E, true};  // Alt-Backspace
    case '\r':
      return KeyEvent{0x1C, true};  // Alt-Enter
    case '\t':
      return KeyEvent{0x0F, true};  // the Linux console's Shift-Tab (Alt-Tab never reaches us)
    default:
      return kUnknownKey;
  }
}

struct Parsed {
  enum Kind { kNeedMore, kKey, kOverlong } What = kNeedMore;
  KeyEvent Key{};
  std::size_t Length = 0;
};

Parsed NeedMore() {
  return Parsed{};
}
Parsed Got(KeyEvent key, std::size_t length) {
  return Parsed{Parsed::kKey, key, length};
}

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

// The key a sequence ESC [ ... or ESC O ... begins with, from its third byte.
// A byte that cannot belong to it ends it, as a key of its own length.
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

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// One character at the start of s.
Parsed ParseChar(std::string_view s, InputCharset charset) {
  auto lead = static_cast<unsigned char>(s[0]);
  if (lead < 0x80 || charset == InputCharset::Latin1) return Got(CharKey(lead), 1);
  std::size_t length = Utf8Length(lead);
  if (length == 0) return Got(kUnknownKey, 1);
  char32_t ch = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return NeedMore();
    auto next = static_cast<unsigned char>(s[i]);
    if ((next & 0xC0) != 0x80) return Got(kUnknownKey, i);
    ch = (ch << 6) | (next & 0x3F);
  }
  return Got(CharKey(ch), length);
}

// The first key of the pending bytes, or kNeedMore when they may still grow.
Parsed Parse(std::string_view s, InputCharset charset) {
  if (s[0] != kEsc) return ParseChar(s, charset);
  if (s.size() < 2) return NeedMore();
  char second = s[1];
  if (second == '[') return ParseSequence(s, true);
  if (second == 'O') return ParseSequence(s, false);
  if (second == kEsc) {
    // rxvt sends Alt with a cursor or function key as Esc before the sequence.
    if (s.size() < 3) return NeedMore();
    if (s[2] != '[' && s[2] != 'O') return Got(KeyEvent{27, false}, 1);
    Parsed inner = ParseSequence(s.substr(1), s[2] == '[');
    if (inner.What == Parsed::kNeedMore) return inner;
    KeyEvent key = inner.Key;
    // The same key with Alt: look its plain code up among the named keys.
    for (const Codes& codes : kCodes) {
      if (key.Extended && key.Code == codes.Plain && key.Code != 0) {
        key = KeyEvent{codes.Alt, true};
        break;
      }
    }
    if (!key.Extended) key = kUnknownKey;
    return Got(key, inner.Length + 1);
  }
  auto byte = static_cast<unsigned char>(second);
  if (byte >= 0x80 && charset == InputCharset::Utf8) {
    Parsed ch = ParseChar(s.substr(1), charset);  // Alt with a non-ASCII character
    if (ch.What == Parsed::kNeedMore) return ch;
    return Got(kUnknownKey, ch.Length + 1);
  }
  return Got(AltKey(byte), 2);
}

// What the pending bytes mean once nothing more is coming for them.
Parsed ParseTimedOut(std::string_view s) {
  if (s[0] == kEsc && (s.size() == 1 || s[1] == kEsc)) return Got(KeyEvent{27, false}, 1);
  if (s == "\x1bO") return Got(AltKey('O'), 2);
  return Got(kUnknownKey, s.size());
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, long nowMs) {
  for (char byte : bytes) {
    if (skipping_) {
      // The rest of an overlong sequence, up to its final byte, goes with it.
      auto code = static_cast<unsigned char>(byte);
      if (code >= 0x20 && code <= 0x3F) continue;
      skipping_ = false;
      if (code >= 0x40 && code <= 0x7E) continue;
    }
    pending_.push_back(byte);
    pendingSince_ = nowMs;
    Drain(false);
  }
}

void KeyDecoder::Expire(long nowMs) {
  if (!pending_.empty() && nowMs - pendingSince_ >= kSequenceTimeoutMs) Drain(true);
}

long KeyDecoder::MsUntilExpiry(long nowMs) const {
  if (pending_.empty()) return -1;
  long left = pendingSince_ + kSequenceTimeoutMs - nowMs;
  return left > 0 ? left : 0;
}

std::optional<KeyEvent> KeyDecoder::Take() {
  if (keys_.empty()) return std::nullopt;
  KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Drain(bool force) {
  while (!pending_.empty()) {
    Parsed parsed = Parse(pending_, charset_);
    if (parsed.What == Parsed::kNeedMore) {
      if (!force) return;
      parsed = ParseTimedOut(pending_);
    }
    keys_.push_back(parsed.Key);
    pending_.erase(0, parsed.Length);
    if (parsed.What == Parsed::kOverlong) {
      skipping_ = true;
      std::string rest = std::move(pending_);
      pending_.clear();
      Feed(rest, pendingSince_);
      return;
    }
  }
}
