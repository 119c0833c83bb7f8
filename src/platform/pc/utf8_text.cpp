// UTF-8 by its definition (RFC 3629): the lead byte gives the length, each
// following byte is 10xxxxxx, and the shortest form alone is valid.
#include "platform/pc/utf8_text.hpp"

#include <cstring>

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

// The first byte from p on that is not ASCII or is the end-of-file byte.
const std::uint8_t* SkipAscii(const std::uint8_t* p, const std::uint8_t* end) {
  // Eight bytes at a time: no high bit, and no byte equal to 1Ah.
  while (end - p >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    const std::uint64_t eof = word ^ (kOnes * 0x1A);
    if (((word | ((eof - kOnes) & ~eof)) & kHighs) != 0) break;
    p += 8;
  }
  while (p < end && *p < 0x80 && *p != 0x1A) ++p;
  return p;
}

}  // namespace

Utf8Character ReadUtf8(const std::uint8_t* p, const std::uint8_t* end) {
  const std::uint8_t lead = *p;
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;  // the least code point of this length (shorter forms are overlong)
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return {kNotUtf8, 1};
  }
  if (static_cast<std::size_t>(end - p) < length) return {kNotUtf8, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return {kNotUtf8, 1};
    code = code << 6 | (p[i] & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {kNotUtf8, 1};
  return {code, length};
}

bool HoldsUtf8Characters(std::span<const std::uint8_t> text) {
  const std::uint8_t* p = text.data();
  const std::uint8_t* const end = p + text.size();
  bool beyondAscii = false;
  for (;;) {
    p = SkipAscii(p, end);
    if (p == end || *p == 0x1A) return beyondAscii;
    const Utf8Character c = ReadUtf8(p, end);
    if (c.Code == kNotUtf8) return false;
    beyondAscii = true;
    p += c.Length;
  }
}
