// The graphics replacement tables of --graphics.
#include "graphics/core/graphics_choice.hpp"

#include <gtest/gtest.h>

namespace {

// Sampled codes pin the exact drawing; the sweep afterwards covers the codes no sample names.
TEST(AsciiSubstitutions, DrawsBoxesLinesShadesAndBlocksInAscii) {
  const Substitutions table = AsciiSubstitutions();
  struct Case {
    int Code;
    char Drawn;
  } cases[] = {
      {0xC4, '-'}, {0xCD, '='}, {0xB3, '|'}, {0xBA, '|'}, {0xDA, '+'}, {0xBF, '+'}, {0xC0, '+'},
      {0xD9, '+'}, {0xC9, '+'}, {0xBB, '+'}, {0xC8, '+'}, {0xBC, '+'}, {0xC5, '+'}, {0xCE, '+'},
      {0xB0, ':'}, {0xB1, '%'}, {0xB2, '#'}, {0xDB, '#'}, {0xDC, '_'}, {0xDF, '"'}, {0xFE, '#'},
      {0x80, 'C'}, {0x81, 'u'}, {0xA4, 'n'}, {0xE1, 'B'}, {0xFF, ' '},
  };
  for (const Case& c : cases) EXPECT_EQ(table[c.Code], c.Drawn) << "code " << c.Code;
  // The table subtracts 128 from its index, so the sweep must start at 128 and end at 255. The
  // bounds admit 32 to 126, which keeps control characters and DEL out of the plain file.
  for (int code = 128; code <= 255; ++code) {
    EXPECT_GE(table[code], 32) << code;
    EXPECT_LT(table[code], 127) << code;
  }
}

TEST(ParseSubstitutions, CodeAndCharacterLines) {
  // The text mixes a comment, an empty line, a CR before the newline, leading blanks and a tab,
  // none of which may reach the table.
  ParsedSubstitutions parsed =
      ParseSubstitutions("# boxes\n\n196 -\r\n  205\t=\n219 35\n176 .\n177 7\n178 32\n");
  // A failed parse must stop the test here, since the next line dereferences the optional.
  ASSERT_TRUE(parsed.Table) << parsed.Error;
  const Substitutions& table = *parsed.Table;
  EXPECT_EQ(table[196], '-');
  EXPECT_EQ(table[205], '=');
  EXPECT_EQ(table[219], '#') << "a code 0-255 in decimal";
  EXPECT_EQ(table[176], '.');
  EXPECT_EQ(table[177], '7') << "one character is itself";
  EXPECT_EQ(table[178], ' ');
  EXPECT_EQ(table[200], ' ') << "a code not listed is a blank, as in the dialog";
}

TEST(ParseSubstitutions, AMistakeNamesItsLine) {
  struct Case {
    const char* Text;
    const char* Error;
  } cases[] = {
      {"196 -\n127 x\n", "line 2: \"127\" is not a graphics code (128-255)"},
      {"256 x\n", "line 1: \"256\" is not a graphics code (128-255)"},
      {"abc x\n", "line 1: \"abc\" is not a graphics code (128-255)"},
      {"# x\n200\n", "line 2: a code without its character"},
      {"200 xy\n", "line 1: \"xy\" is not one character or a code 0-255"},
      {"200 300\n", "line 1: \"300\" is not one character or a code 0-255"},
  };
  for (const Case& c : cases) {
    ParsedSubstitutions parsed = ParseSubstitutions(c.Text);
    EXPECT_FALSE(parsed.Table) << c.Text;
    EXPECT_EQ(parsed.Error, c.Error) << c.Text;
  }
}

}  // namespace
