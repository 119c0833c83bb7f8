// The first key of pending terminal bytes: a character, Alt with one, or
// the start of an escape sequence.
#include "platform/pc/key_parse.hpp"

#include "platform/pc/pc_key_codes.hpp"

namespace {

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

}  // namespace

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
    // The same key with Alt: its plain code looked up among the named keys.
    return Got(WithAlt(inner.Key), inner.Length + 1);
  }
  auto byte = static_cast<unsigned char>(second);
  if (byte >= 0x80 && charset == InputCharset::Utf8) {
    Parsed ch = ParseChar(s.substr(1), charset);  // Alt with a non-ASCII character
    if (ch.What == Parsed::kNeedMore) return ch;
    return Got(kUnknownKey, ch.Length + 1);
  }
  return Got(AltKey(byte), 2);
}

Parsed ParseTimedOut(std::string_view s) {
  if (s[0] == kEsc && (s.size() == 1 || s[1] == kEsc)) return Got(KeyEvent{27, false}, 1);
  if (s == "\x1bO") return Got(AltKey('O'), 2);
  return Got(kUnknownKey, s.size());
}
