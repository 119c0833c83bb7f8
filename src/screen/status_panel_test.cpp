// The status panel's frame, names and labels.
#include "screen/status_panel.hpp"

#include <gtest/gtest.h>

#include "screen/console.hpp"
#include "screen/screen_fixture.hpp"

namespace {

// Draws the panel on the emulated screen and compares its rows, character by character, with
// strings built from code page 437 numbers by Cp437 and Times. The StatusFrame fixture draws the
// frame once per test after setting the file names, and the label test draws the encoder's labels
// on top of it. PadUpper is tested without a screen, and the panel numbers on a screen with no
// frame.
std::string Cp437(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += static_cast<char>(code);
  return text;
}

std::string Times(int code, int count) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

TEST(PadUpper, UpperCasesAsciiLettersAndPadsToFourteen) {
  // The cases cover padding, an empty name, a name that fills all 14 places and codes above 127.
  struct Case {
    std::string_view Name;
    std::string_view Padded;
  } cases[] = {
      {"c:screen.bin", "C:SCREEN.BIN  "},
      {"", "              "},
      {"abcdefghijklmn", "ABCDEFGHIJKLMN"},
      {"\x82t\xe9.bin", "\x82T\xe9.BIN       "},  // codes above 127 pass unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(PadUpper(c.Name).View(), c.Padded) << c.Name;
}

class StatusFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    StartConsole();
    SetWindow(1, 1, 80, 25);
    ClearWindow();
    // The names must be set before the frame is drawn, since DrawStatusFrame reads them from
    // Dialog. Lower-case letters make the upper-casing visible.
    Dialog.InName = "logo.bin";
    Dialog.OutName = "logo.COL";
    h.Run(DrawStatusFrame);
  }
  ScreenFixture h;
};

TEST_F(StatusFrame, BorderAroundColumnsOneToSeventyEight) {
  // The row adds up to 78: corner, 26 lines, the end piece at column 28, 22 tildes, the end piece
  // at 51, 26 lines and the corner.
  EXPECT_EQ(h.Text(1, 25, 78), Cp437({200}) + Times(205, 26) + Cp437({190}) + Times('~', 22) +
                                   Cp437({212}) + Times(205, 26) + Cp437({188}));
  EXPECT_EQ(h.Text(1, 2, 19), Cp437({201}) + Times(205, 18));
  EXPECT_EQ(h.Text(60, 2, 19), Times(205, 18) + Cp437({187}));
  for (int row = 3; row <= 24; ++row) {
    EXPECT_EQ(h.Char(1, row), 186) << row;
    EXPECT_EQ(h.Char(78, row), 186) << row;
    EXPECT_EQ(h.Attr(78, row), 0x07) << row;
  }
  // The frame stops at column 78, so the last two columns keep the blanks from ClearWindow.
  EXPECT_EQ(h.Text(79, 2, 2), "  ");
  EXPECT_EQ(h.Attr(1, 25), 0x07);
  EXPECT_EQ(h.Attr(40, 25), 0x0E);  // the tildes in the gap are yellow
}

TEST_F(StatusFrame, TitleBetweenRulesAndCreditBlockOnBrown) {
  EXPECT_EQ(h.Text(20, 2, 40), " Zerezu vo VEVU Rirovo Rado \" Dovudaz \" ");
  for (int column = 20; column <= 59; ++column) {
    // 0x70 is black on light grey, and 0x0F below is the white of the rules over and under the
    // title.
    EXPECT_EQ(h.Attr(column, 2), 0x70) << column;
    EXPECT_EQ(h.Char(column, 1), '_');
    EXPECT_EQ(h.Char(column, 3), '~');
    EXPECT_EQ(h.Attr(column, 1), 0x0F);
  }
  struct Block {
    int Column, Row, Width;
  } lines[] = {{17, 22, 46}, {24, 23, 32}, {29, 24, 22}};
  for (const Block& b : lines) {
    for (int i = 0; i < b.Width; ++i) EXPECT_EQ(h.Attr(b.Column + i, b.Row), 0x60) << b.Row;
    if (b.Row == 22) continue;  // the rule above the block stands on row 21
    // The neighbours are columns 23 and 56 on row 23, and 28 and 51 on row 24.
    EXPECT_EQ(h.Attr(b.Column - 1, b.Row), 0x0E) << b.Row;  // tildes beside it
    EXPECT_EQ(h.Attr(b.Column + b.Width, b.Row), 0x0E) << b.Row;
  }
  EXPECT_EQ(h.Text(17, 21, 46), Times('_', 46));
  EXPECT_EQ(h.Text(17, 23, 7), Times('~', 7));
  EXPECT_EQ(h.Text(56, 23, 7), Times('~', 7));
  EXPECT_EQ(h.Text(24, 24, 5), Times('~', 5));
  EXPECT_EQ(h.Text(51, 24, 5), Times('~', 5));
}

TEST_F(StatusFrame, NamesUpperCasedAndCursorAfterOutputName) {
  // Ten characters of label and fourteen of padded name make 24, so the name starts at column 39.
  EXPECT_EQ(h.Text(29, 13, 24), "Input is  LOGO.BIN      ");
  EXPECT_EQ(h.Text(29, 15, 24), "Output is LOGO.COL      ");
  EXPECT_EQ(h.Attr(29, 13), 0x0D);
  EXPECT_EQ(h.Attr(39, 13), 0x0E);
  EXPECT_EQ(h.Attr(39, 15), 0x0F);
  // The output name ends at column 52 and the cursor rests one past it. The white left here is
  // what the encoder labels are drawn in.
  EXPECT_EQ(Console.CursorX, 53);
  EXPECT_EQ(Console.CursorY, 15);
  EXPECT_EQ(Console.TextAttr, 0x0F);
}

TEST_F(StatusFrame, EncoderLabelsAndEscapeBox) {
  h.Run(DrawEncoderLabels);
  // The four labels start at columns 9, 24, 42 and 60, with three untouched blanks between
  // neighbours; the last ends at 71, which gives 63 characters.
  EXPECT_EQ(h.Text(9, 5, 63), "Chars.[    ]   Text Lines [  ]   File Lines [  ]   Length [   ]");
  EXPECT_EQ(h.Text(28, 8, 23), "    Escape Code   Total");
  // Each box row is 24 wide, columns 28-51: 16 and 5 inner cells plus three verticals or
  // junctions.
  EXPECT_EQ(h.Text(28, 9, 24),
            Cp437({218}) + Times(196, 16) + Cp437({194}) + Times(196, 5) + Cp437({191}));
  EXPECT_EQ(h.Text(28, 10, 24),
            Cp437({179}) + Times(' ', 16) + Cp437({179}) + Times(' ', 5) + Cp437({179}));
  EXPECT_EQ(h.Text(28, 11, 24),
            Cp437({192}) + Times(196, 16) + Cp437({193}) + Times(196, 5) + Cp437({217}));
  EXPECT_EQ(h.Attr(28, 9), 0x0F);
}

TEST(PanelNumber, RightAlignedInLightRedAndWiderNumbersRunRight) {
  ScreenFixture h;
  ShowPanelNumber(47, 10, 3, 7);
  EXPECT_EQ(h.Text(47, 10, 3), "  7");
  EXPECT_EQ(h.Attr(49, 10), 0x0C);
  // The start column stays fixed, so the fourth digit goes to column 50, one past the field.
  ShowPanelNumber(47, 10, 3, 1000);
  EXPECT_EQ(h.Text(47, 10, 4), "1000");
  ShowPanelNumber(16, 5, 4, 0);
  EXPECT_EQ(h.Text(16, 5, 4), "   0");
  // The minus sign counts towards the width, and the leading blank overwrites what the earlier
  // number left there.
  ShowPanelNumber(16, 5, 4, -12);
  EXPECT_EQ(h.Text(16, 5, 4), " -12");
}

}  // namespace
