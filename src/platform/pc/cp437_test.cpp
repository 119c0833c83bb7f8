// The code page 437 table: the glyph of every code, typed characters back to
// their codes, and the glyphs as UTF-8.
#include "platform/pc/cp437.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the code page 437 table by sweeping the codes through the conversion functions and then
// pinning chosen entries. Glyphs are led back to codes by two lookups: Cp437FromUnicode covers
// what can be typed, while Cp437OfGlyph also knows the glyphs of 1-31 and 127. The fixed pairs
// matter because both directions read the same table, so two accented letters swapped in it would
// still survive a round trip.
TEST(Cp437, EveryCodeShowsAsAPrintableGlyph) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    char32_t ch = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_GE(ch, 0x20u) << code;
    EXPECT_NE(ch, 0x7Fu) << code;
    EXPECT_FALSE(ch >= 0x80 && ch < 0xA0) << code;  // no C1 controls either
    // Codes 0 and 32 both show as a space; any other repeat would leave a glyph with two codes to
    // come back to.
    if (code != 0 && code != 32) {
      EXPECT_TRUE(seen.insert(ch).second) << "duplicate at " << code;
    }
  }
}

TEST(Cp437, TellingGlyphs) {
  struct Case {
    int Code;
    char32_t Glyph;
  } cases[] = {{1, U'☺'},   {27, U'←'},  {13, U'♪'},  {127, U'⌂'},      {176, U'░'}, {205, U'═'},
               {219, U'█'}, {130, U'é'}, {225, U'ß'}, {255, U'\u00A0'}, {65, U'A'}};
  for (const Case& c : cases)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.Code)), c.Glyph) << c.Code;
}

TEST(Cp437, TypedCharactersMapBackToTheirCodes) {
  for (int code = 32; code < 256; ++code) {
    // The glyph of 127 is outside what Cp437FromUnicode searches, so it would give -1.
    if (code == 127) continue;
    EXPECT_EQ(Cp437FromUnicode(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code);
  }
  EXPECT_EQ(Cp437FromUnicode(U'€'), -1);
  EXPECT_EQ(Cp437FromUnicode(U'☺'), -1) << "control glyphs are not typed";
}

TEST(Cp437, EveryGlyphMapsBackToItsCode) {
  // Starts at 1 because the blank of code 0 comes back as 32.
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(Cp437OfGlyph(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
  // The raw characters 0x0A and 0x7F have no code here; codes 10 and 127 are reached by their
  // glyphs ◙ and ⌂.
  struct Case {
    char32_t Glyph;
    int Code;
  } cases[] = {{U' ', 32}, {U'☺', 1},           {U'◙', 10},  {U'♪', 13},       {U'→', 26},
               {U'←', 27}, {U'⌂', 127},         {U'█', 219}, {U'\u00A0', 255}, {U'€', -1},
               {U'β', -1}, {U'\U0001F600', -1}, {0x0A, -1},  {0x7F, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(Cp437OfGlyph(c.Glyph), c.Code) << std::hex << static_cast<std::uint32_t>(c.Glyph);
}

TEST(Cp437, Utf8Encoding) {
  char out[4];
  EXPECT_EQ(Cp437ToUtf8('A', out), 1);
  EXPECT_EQ(out[0], 'A');
  // A wrong length stops the test before unwritten bytes are compared. No terminator is written,
  // so the strings below take their length: é, U+00E9, is C3 A9.
  ASSERT_EQ(Cp437ToUtf8(130, out), 2);
  EXPECT_EQ(std::string(out, 2), "é");
  ASSERT_EQ(Cp437ToUtf8(205, out), 3);
  EXPECT_EQ(std::string(out, 3), "═");
}

// For terminals without the glyphs: always printable ASCII, and a character
// that reads like the glyph.
TEST(Cp437, LookAlikesArePrintableAscii) {
  for (int code = 0; code < 256; ++code) {
    char ch = Cp437LookAlike(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << code;
    if (code >= 32 && code < 127) {
      EXPECT_EQ(ch, code);
    }
  }
  // Entries from 127 up are found at code - 127, so 223 reads index 96; a character lost
  // mid-string would shift those after it.
  struct Case {
    int Code;
    char LookAlike;
  } cases[] = {{0, ' '},   {1, 'o'},   {16, '>'},  {27, '<'},  {127, '^'}, {130, 'e'}, {154, 'U'},
               {156, 'L'}, {179, '|'}, {196, '-'}, {201, '+'}, {205, '='}, {218, '+'}, {219, '#'},
               {223, '"'}, {224, 'a'}, {241, '+'}, {255, ' '}, {171, '%'}, {172, '%'}, {176, ':'},
               {177, '%'}, {178, '#'}, {226, 'r'}, {231, 't'}, {236, '8'}, {244, '('}, {245, ')'}};
  for (const Case& c : cases)
    EXPECT_EQ(Cp437LookAlike(static_cast<std::uint8_t>(c.Code)), c.LookAlike) << c.Code;
}

}  // namespace
