// The glyph of every code as this terminal can show it. Outside a UTF-8
// locale, frames, shades and a few symbols come from the terminal's
// line-drawing set, the rest from the locale's own characters or as ASCII
// look-alikes; no byte that an 8-bit terminal takes for a control is sent.
#include "platform/terminal/glyph_table.hpp"

#include <climits>
#include <cwchar>

#include "platform/pc/cp437.hpp"

namespace {

// The glyphs the terminal's line-drawing set has, or has one close to, each
// with the set's letter for it (the letters terminfo's acsc maps): double
// lines as single ones, the three shades as the checkerboard.
struct LineDrawing {
  char32_t Glyph;
  char Letter;
};
constexpr LineDrawing kLineDrawing[] = {
    {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'},  // lines
    {U'┌', 'l'}, {U'╔', 'l'}, {U'╒', 'l'}, {U'╓', 'l'},  // upper left
    {U'┐', 'k'}, {U'╗', 'k'}, {U'╕', 'k'}, {U'╖', 'k'},  // upper right
    {U'└', 'm'}, {U'╚', 'm'}, {U'╘', 'm'}, {U'╙', 'm'},  // lower left
    {U'┘', 'j'}, {U'╝', 'j'}, {U'╛', 'j'}, {U'╜', 'j'},  // lower right
    {U'├', 't'}, {U'╠', 't'}, {U'╞', 't'}, {U'╟', 't'},  // tee to the right
    {U'┤', 'u'}, {U'╣', 'u'}, {U'╡', 'u'}, {U'╢', 'u'},  // tee to the left
    {U'┬', 'w'}, {U'╦', 'w'}, {U'╤', 'w'}, {U'╥', 'w'},  // tee down
    {U'┴', 'v'}, {U'╩', 'v'}, {U'╧', 'v'}, {U'╨', 'v'},  // tee up
    {U'┼', 'n'}, {U'╬', 'n'}, {U'╪', 'n'}, {U'╫', 'n'},  // crossing
    {U'░', 'a'}, {U'▒', 'a'}, {U'▓', 'a'}, {U'█', '0'},  // shades, block
    {U'°', 'f'}, {U'±', 'g'}, {U'·', '~'}, {U'∙', '~'},  // symbols
    {U'≤', 'y'}, {U'≥', 'z'}, {U'π', '{'}, {U'♦', '`'},  //
    {U'▲', '-'}, {U'↑', '-'}, {U'▼', '.'}, {U'↓', '.'},  // arrows
    {U'►', '+'}, {U'→', '+'}, {U'◄', ','}, {U'←', ','},  //
};

// The terminal's line-drawing character for a glyph, or 0 when it has none.
chtype AcsFor(char32_t ch) {
  for (const LineDrawing& entry : kLineDrawing) {
    if (entry.Glyph == ch) return NCURSES_ACS(entry.Letter);
  }
  return 0;
}

// True when the locale writes the character as one byte that no terminal
// takes for a control (so not 80h-9Fh).
bool LocaleHasSafeByte(char32_t ch) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state);
  return length == 1 && static_cast<unsigned char>(bytes[0]) >= 0xA0;
}

Glyph GlyphOf(std::uint8_t code, bool utf8) {
  char32_t ch = Cp437ToUnicode(code);
  Glyph glyph;
  if (utf8 || ch < 0x7F) {
    glyph.Wide = static_cast<wchar_t>(ch);
    return glyph;
  }
  chtype acs = AcsFor(ch);
  chtype sent = acs & A_CHARTEXT;
  if (acs != 0 && (sent < 0x80 || sent >= 0xA0)) {
    glyph.Acs = acs;
  } else if (LocaleHasSafeByte(ch)) {
    glyph.Wide = static_cast<wchar_t>(ch);
  } else {
    glyph.Wide = static_cast<wchar_t>(Cp437LookAlike(code));
  }
  return glyph;
}

}  // namespace

GlyphTable MakeGlyphTable(bool utf8) {
  GlyphTable table;
  for (int code = 0; code < 256; ++code) {
    table[static_cast<std::size_t>(code)] = GlyphOf(static_cast<std::uint8_t>(code), utf8);
  }
  return table;
}
