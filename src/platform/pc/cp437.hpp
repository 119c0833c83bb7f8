// Code page 437 to Unicode and back.
#pragma once

#include <cstdint>

/// The Unicode character the PC shows for a code (0-31 and 127 as their glyphs).
char32_t Cp437ToUnicode(std::uint8_t code);

/// The code of a Unicode character in code page 437, or -1 when it has none.
/// Only printable characters are mapped; the control glyphs are not typed keys.
int Cp437FromUnicode(char32_t ch);

/// The code whose glyph the Unicode character is, the glyphs of codes 1-31
/// and 127 included (a blank is 32), or -1 when no code shows it: how text
/// written out in glyphs, as UTF-8 art is, comes back to its codes.
int Cp437OfGlyph(char32_t ch);

/// The glyph of a code as UTF-8 (1 to 3 bytes into out); returns the length.
int Cp437ToUtf8(std::uint8_t code, char* out);

/// A printable ASCII character that looks like the code's glyph, for
/// terminals that can show nothing else and for text drawn in plain ASCII
/// (the code itself for 32-126).
char Cp437LookAlike(std::uint8_t code);
