// How this terminal shows each code page 437 code: a line-drawing character
// of its alternate set, or a character of the locale (the glyph itself, the
// locale's own letter, or an ASCII look-alike).
#pragma once

#include <curses.h>

#include <array>

struct Glyph {
  chtype Acs = 0;  // the alternate set's character, when it has this glyph
  wchar_t Wide = L' ';
};
using GlyphTable = std::array<Glyph, 256>;

/// The glyphs of all 256 codes for this terminal (curses started) and locale.
GlyphTable MakeGlyphTable(bool utf8);
