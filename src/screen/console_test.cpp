// Console semantics: window, cursor, attribute, output with wrapping and
// scrolling, and the control codes that act.
#include "screen/console.hpp"

#include <gtest/gtest.h>

#include "platform/pc/video_memory.hpp"
#include "screen/screen_fixture.hpp"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // The fixture member h is built before SetUp runs, so StartConsole already works on its screen.
  void SetUp() override { StartConsole(); }
  ScreenFixture h;
};

TEST_F(ConsoleTest, StartsOnTheWholeScreenInLightGreyOnBlack) {
  EXPECT_EQ(Console.TextAttr, 0x07);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(h.Char(80, 25), ' ');
  EXPECT_EQ(h.Attr(80, 25), 0x07);
}

TEST_F(ConsoleTest, StartUpAttributeIsTheCellUnderTheCursorWithoutBlink) {
  // 0x9E is 0x1E with the blink bit 0x80 set; byte 1 is the attribute of the first cell.
  Video.Colour[1] = 0x9E;
  StartConsole();
  EXPECT_EQ(Console.TextAttr, 0x1E);
}

TEST_F(ConsoleTest, PositionsAreRelativeToTheWindowAndOutsideMovesAreIgnored) {
  SetWindow(10, 5, 80, 25);
  EXPECT_EQ(Console.CursorX, 10);
  EXPECT_EQ(Console.CursorY, 5);
  MoveCursor(3, 2);
  EXPECT_EQ(Console.CursorX, 12);
  EXPECT_EQ(Console.CursorY, 6);
  // The window is 71 columns by 21 rows, so 72 and 22 are the first positions past its edges, and
  // 0 the last before them.
  struct Move {
    int Column, Row;
  } outside[] = {{0, 1}, {1, 0}, {72, 1}, {1, 22}, {-5, -5}};
  for (const Move& m : outside) {
    MoveCursor(m.Column, m.Row);
    // The cursor starts away from the window's corner, so a move that was clamped or sent home
    // would show here.
    EXPECT_EQ(CursorColumn(), 3) << m.Column << "," << m.Row;
    EXPECT_EQ(CursorRow(), 2);
  }
  MoveCursor(71, 21);  // the window's bottom-right corner
  EXPECT_EQ(Console.CursorX, 80);
  EXPECT_EQ(Console.CursorY, 25);
}

TEST_F(ConsoleTest, BadWindowsAreIgnored) {
  SetWindow(3, 24, 80, 25);
  // Puts the cursor at 3 + 5 - 1 = 7 and 24 + 2 - 1 = 25. An accepted window would move it to its
  // own corner, so these values show that the call did nothing.
  MoveCursor(5, 2);
  struct Window {
    // Each case breaks just one condition: the two orders of corners, then the left, top, right
    // and bottom limits.
    int X1, Y1, X2, Y2;
  } bad[] = {{5, 1, 4, 25},  {1, 5, 80, 4},  {0, 1, 80, 25},
             {1, 0, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26}};
  for (const Window& w : bad) {
    SetWindow(w.X1, w.Y1, w.X2, w.Y2);
    EXPECT_EQ(Console.WindowLeft, 3);
    EXPECT_EQ(Console.WindowTop, 24);
    EXPECT_EQ(Console.CursorX, 7);
    EXPECT_EQ(Console.CursorY, 25);
  }
}

TEST_F(ConsoleTest, OutputWrapsAtTheWindowEdgeAndScrollsOnlyTheWindow) {
  ClearWindow();
  ConsoleOut("top");
  SetWindow(3, 24, 80, 25);
  // White on black sets the window's blanks apart from the 0x07 cells around it.
  SetForeground(15);
  ClearWindow();
  EXPECT_EQ(h.Attr(3, 24), 0x0F);
  EXPECT_EQ(h.Attr(2, 24), 0x07);
  MoveCursor(75, 1);
  ConsoleOut("abcdef");  // a-d fill columns 77-80, e-f wrap to column 3 of row 25
  EXPECT_EQ(h.Text(79, 24, 2), "cd");
  EXPECT_EQ(h.Text(3, 25, 2), "ef");
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 2);
  ConsoleLineEnd();  // on the last row: the window scrolls up one row
  // Row 25 has replaced row 24, so the "abcd" that stood at its right end is gone.
  EXPECT_EQ(h.Text(3, 24, 2), "ef");
  EXPECT_EQ(h.Text(3, 25, 78), std::string(78, ' '));
  EXPECT_EQ(h.Attr(3, 25), 0x0F);
  EXPECT_EQ(h.Text(1, 1, 3), "top");  // outside the window nothing moved
  // CR returns to the left edge, and the scroll leaves the cursor on the window's last row.
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, ControlCodesActAndOthersShowAsGlyphs) {
  ClearWindow();
  ConsoleOut("ab\bX");  // BS steps back one column
  EXPECT_EQ(h.Text(1, 1, 2), "aX");
  ConsoleOut("\r");
  EXPECT_EQ(CursorColumn(), 1);
  ConsoleOut("\b");  // never past column 1
  EXPECT_EQ(CursorColumn(), 1);
  ConsoleOut("\n");
  // LF alone keeps the column; it is 1 because of the CR before.
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
  ConsoleOut("\a");
  EXPECT_EQ(h.Pc.Beeps, 1);
  // BEL sounds without writing a cell or moving the cursor.
  EXPECT_EQ(h.Char(1, 2), ' ');
  // The length is given because the text holds a zero byte, where a plain C string would end.
  ConsoleOut(std::string_view("\x1b\x00\x1a", 3));
  EXPECT_EQ(h.Char(1, 2), 27);
  EXPECT_EQ(h.Char(2, 2), 0);
  EXPECT_EQ(h.Char(3, 2), 26);
  EXPECT_EQ(CursorColumn(), 4);
}

TEST_F(ConsoleTest, ClearToLineEndKeepsTheCursor) {
  SetWindow(1, 1, 40, 25);
  ConsoleOut("0123456789");
  MoveCursor(4, 1);
  SetBackground(1);
  ClearToLineEnd();
  // Columns 4 to 10 of the digits are blanked and the three before the cursor stay.
  EXPECT_EQ(h.Text(1, 1, 10), "012       ");
  // The blanks take the new attribute up to the window's edge at column 40, and column 41 beyond
  // it keeps the old one.
  EXPECT_EQ(h.Attr(40, 1), 0x17);
  EXPECT_EQ(h.Attr(41, 1), 0x07);
  EXPECT_EQ(CursorColumn(), 4);
}

TEST_F(ConsoleTest, ColoursFollowForegroundAndBackgroundRules) {
  // Attributes before and after one call. Foreground 7 on 0x8E gives 0x07, since a colour below 16
  // clears blink, while background 15 on 0x8E gives 0xFE, with blink kept.
  struct Case {
    std::uint8_t Before;
    bool Foreground;
    int Colour;
    std::uint8_t After;
  } cases[] = {
      {0x07, true, 14, 0x0E}, {0x1E, true, 12, 0x1C}, {0x07, true, 30, 0x8E},
      {0x8E, true, 7, 0x07},  {0x0E, false, 6, 0x6E}, {0x8E, false, 15, 0xFE},
      {0x7F, false, 0, 0x0F},
  };
  for (const Case& c : cases) {
    Console.TextAttr = c.Before;
    if (c.Foreground) {
      SetForeground(c.Colour);
    } else {
      SetBackground(c.Colour);
    }
    // The cast prints the attribute as a number; a uint8_t would go out as a character.
    EXPECT_EQ(Console.TextAttr, c.After) << int(c.Before) << " " << c.Colour;
  }
}

TEST_F(ConsoleTest, NumbersRightAlignedInTheirField) {
  ClearWindow();
  ConsoleOutNumber(7, 2);
  ConsoleOutNumber(25, 2);
  ConsoleOutNumber(1234, 2);
  // The 7 is padded to two columns, 25 fills its field exactly, and 1234 is written whole although
  // the field is narrower.
  EXPECT_EQ(h.Text(1, 1, 8), " 7251234");
}

TEST_F(ConsoleTest, WaitKeyGivesZeroThenTheScanCode) {
  // One extended key takes two reads, so the two keys give three codes, and the fourth read finds
  // the script empty and throws.
  h.Pc.PressExtended(72);
  h.Pc.PressKey('q');
  EXPECT_EQ(WaitKey(), 0);
  EXPECT_EQ(WaitKey(), 72);
  EXPECT_EQ(WaitKey(), 'q');
  EXPECT_THROW(WaitKey(), ScriptExhausted);
}

}  // namespace
