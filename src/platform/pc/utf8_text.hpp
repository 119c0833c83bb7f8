// UTF-8 as art files hold it: telling text written in UTF-8 from code page
// 437 text, and reading its characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

/// The text up to its first end-of-file byte 1Ah is valid UTF-8 (no overlong
/// forms, no surrogates, nothing past U+10FFFF) and holds characters beyond
/// ASCII. Code page 437 text with its high bytes is almost never so.
bool HoldsUtf8Characters(std::span<const std::uint8_t> text);

/// One character read from p (p < end): its code point and length in
/// bytes; a byte that begins no valid character is one of length 1 with
/// code point kNotUtf8.
struct Utf8Character {
  char32_t Code;
  std::size_t Length;
};
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

Utf8Character ReadUtf8(const std::uint8_t* p, const std::uint8_t* end);
