// Cells as each kind of terminal shows them: mode 7, 8 and 16 colours,
// bright and blinking cells, black on black.
#include "platform/pc/cell_look.hpp"

#include <gtest/gtest.h>

namespace {

// Runs LookOfCell over one table of cells, where each row holds a character, an attribute, a
// colour depth and the look expected back. Two small builders make the expected looks, so a row
// spells out little more than what its attribute sets. One loop then compares each row field by
// field, and a mismatch reports the row's name and lets the remaining rows run.
struct Case {
  const char* Name;
  std::uint8_t Ch;
  std::uint8_t Attr;
  ColourDepth Depth;
  CellLook Look;
};

// The values fill CellLook by position, so this order must follow the struct's members; two flags
// swapped there would still compile.
CellLook Look(char32_t glyph, int fg, int bg, bool bold = false, bool blink = false,
              bool underline = false, bool reverse = false) {
  return CellLook{glyph, fg, bg, bold, blink, underline, reverse};
}
// LookOfCell leaves the colours untouched at Monochrome, so mode 7 rows expect the defaults, 7 on
// 0, even for 0x70.
CellLook Mono(char32_t glyph, bool bold, bool blink, bool underline, bool reverse) {
  return Look(glyph, 7, 0, bold, blink, underline, reverse);
}

TEST(CellLook, EveryKindOfTerminal) {
  using enum ColourDepth;
  // Attribute 0xCF splits into blink (bit 7), background 4 and foreground 15. At 8 colours, 0x3F
  // gives background 3 and foreground 15, which becomes bold 7. There 0x08 also ends as 0 on 0 but
  // keeps its glyph, because the bold branch is taken before the black-on-black test.
  const Case cases[] = {
      {"16: light grey on black", 'A', 0x07, Sixteen, Look(U'A', 7, 0)},
      {"16: yellow on blue", 'A', 0x1E, Sixteen, Look(U'A', 14, 1)},
      {"16: dark grey on black", 0xDB, 0x08, Sixteen, Look(U'█', 8, 0)},
      {"16: blinking white on red", 'x', 0xCF, Sixteen, Look(U'x', 15, 4, false, true)},
      {"16: black on black is blank", 'A', 0x00, Sixteen, Look(U' ', 0, 0)},
      {"16: blinking black on black is blank", 'A', 0x80, Sixteen, Look(U' ', 0, 0, false, true)},
      {"16: black on grey", 'A', 0x70, Sixteen, Look(U'A', 0, 7)},
      {"16: brown", 0x01, 0x06, Sixteen, Look(U'☺', 6, 0)},
      {"8: bright is bold", 'A', 0x0E, Eight, Look(U'A', 6, 0, true)},
      {"8: dark grey on black is bold black", 0xB0, 0x08, Eight, Look(U'░', 0, 0, true)},
      {"8: blinking dark grey", 'A', 0x88, Eight, Look(U'A', 0, 0, true, true)},
      {"8: black on black is blank", 'A', 0x00, Eight, Look(U' ', 0, 0)},
      {"8: white on cyan", 'A', 0x3F, Eight, Look(U'A', 7, 3, true)},
      {"mode 7: normal", 'A', 0x07, Monochrome, Mono(U'A', false, false, false, false)},
      {"mode 7: bright", 'A', 0x0F, Monochrome, Mono(U'A', true, false, false, false)},
      {"mode 7: underline", 'A', 0x01, Monochrome, Mono(U'A', false, false, true, false)},
      {"mode 7: bright underline", 'A', 0x09, Monochrome, Mono(U'A', true, false, true, false)},
      {"mode 7: reverse", 'A', 0x70, Monochrome, Mono(U'A', false, false, false, true)},
      {"mode 7: blinking reverse", 'A', 0xF0, Monochrome, Mono(U'A', false, true, false, true)},
      {"mode 7: blank", 'A', 0x00, Monochrome, Mono(U' ', false, false, false, false)},
      {"mode 7: bright blank", 'A', 0x08, Monochrome, Mono(U' ', true, false, false, false)},
      {"mode 7: blinking", 'A', 0x87, Monochrome, Mono(U'A', false, true, false, false)},
  };
  for (const Case& c : cases) {
    CellLook got = LookOfCell(c.Ch, c.Attr, c.Depth);
    // Separate checks name the field that differs; a field added to CellLook needs its own line
    // here.
    EXPECT_EQ(got.Glyph, c.Look.Glyph) << c.Name;
    EXPECT_EQ(got.Bold, c.Look.Bold) << c.Name;
    EXPECT_EQ(got.Blink, c.Look.Blink) << c.Name;
    EXPECT_EQ(got.Underline, c.Look.Underline) << c.Name;
    EXPECT_EQ(got.Reverse, c.Look.Reverse) << c.Name;
    EXPECT_EQ(got.Foreground, c.Look.Foreground) << c.Name;
    EXPECT_EQ(got.Background, c.Look.Background) << c.Name;
  }
}

}  // namespace
