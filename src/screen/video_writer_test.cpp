// The direct video writer: offsets, attributes, the buffer the mode selects,
// and the display switch.
#include "screen/video_writer.hpp"

#include <gtest/gtest.h>

#include "platform/pc/video_memory.hpp"
#include "screen/console.hpp"
#include "screen/screen_fixture.hpp"

namespace {

// With FastWrite's formula, cell (4,24) starts at byte (23 * 80 + 3) * 2 = 3686, the character
// first and its attribute next.
TEST(FastWriteAt, StoresAtTheCellOffsetsAndLeavesTheConsoleAlone) {
  ScreenFixture h;
  StartConsole();
  MoveCursor(10, 3);
  // Differs from the 14 written below, so a colour leaking into the console would show in
  // TextAttr.
  SetForeground(12);
  ConsoleState before = Console;
  FastWriteAt(4, 24, 14, 0, "abc");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Video.Colour[CellOffset(4, 24) + 2 * i], "abc"[i]);
    EXPECT_EQ(Video.Colour[CellOffset(4, 24) + 2 * i + 1], 0x0E);
  }
  EXPECT_EQ(Console.CursorX, before.CursorX);
  EXPECT_EQ(Console.CursorY, before.CursorY);
  EXPECT_EQ(Console.TextAttr, before.TextAttr);
}

TEST(FastWriteAt, WrapsIntoTheNextRowCutsAtEightyAndStaysInThePage) {
  ScreenFixture h;
  FastWriteAt(79, 10, 12, 0, "xyz");
  EXPECT_EQ(h.Text(79, 10, 2), "xy");
  EXPECT_EQ(h.Char(1, 11), 'z');
  EXPECT_EQ(h.Attr(1, 11), 0x0C);

  // The 81st character is cut rather than wrapped, which the blank at (1,6) proves.
  FastWriteAt(1, 5, 14, 0, std::string(81, '#'));
  EXPECT_EQ(h.Text(1, 5, 80), std::string(80, '#'));
  EXPECT_EQ(h.Char(1, 6), ' ');

  // Cell (79,25) is at byte 3996, so "1" and "2" fit and "3" would start at 4000, the page's end.
  FastWriteAt(79, 25, 14, 0, "12345");  // past cell (80,25): nothing outside the page
  EXPECT_EQ(h.Text(79, 25, 2), "12");
  // Row 0 gives offset -160, which the signed arithmetic keeps negative and the bounds check
  // rejects.
  FastWriteAt(1, 0, 14, 0, "abc");  // above row 1: nothing written either
  EXPECT_EQ(h.Char(1, 1), ' ');

  std::uint32_t generation = Video.Generation;
  auto page = Video.Colour;
  // Even an empty text raises the generation, so the page is compared in full but the counter just
  // must not go back.
  FastWriteAt(1, 1, 14, 0, "");
  EXPECT_EQ(Video.Colour, page);
  EXPECT_GE(Video.Generation, generation);
}

TEST(FastWriteAt, ControlCodesAreStoredAsCharacters) {
  ScreenFixture h;
  FastWriteAt(30, 10, 14, 0, "\x1b[0;40;37m");
  // The escape byte takes a cell of its own, and the rest of the sequence follows as plain text.
  EXPECT_EQ(h.Char(30, 10), 27);
  EXPECT_EQ(h.Text(31, 10, 9), "[0;40;37m");
}

TEST(MakeAttr, BackgroundTimesSixteenPlusForeground) {
  // Values past 15 wrap: foreground 28 becomes 12 and background 16 becomes 0, giving 0x0C.
  struct Case {
    std::int16_t Fg, Bg;
    std::uint8_t Attr;
  } cases[] = {{14, 0, 0x0E},  {12, 0, 0x0C}, {14, 1, 0x1E},
               {28, 16, 0x0C}, {0, 0, 0x00},  {15, 15, 0xFF}};
  for (const Case& c : cases) EXPECT_EQ(MakeAttr(c.Fg, c.Bg), c.Attr) << c.Fg << "," << c.Bg;
}

TEST(VideoMode, MonochromeModeWritesTheMonochromeBufferOnly) {
  {
    // The inner block ends the mode 7 fixture before the mode 3 one is built.
    ScreenFixture h(7);
    EXPECT_TRUE(IsMonochrome());
    FastWriteAt(1, 1, 14, 0, "M");
    EXPECT_EQ(Video.Monochrome[0], 'M');
    EXPECT_EQ(Video.Colour[0], ' ');
    EXPECT_EQ(Video.CrtPortBase, 0x3B4);
  }
  ScreenFixture colour(3);
  EXPECT_FALSE(IsMonochrome());
  FastWriteAt(1, 1, 14, 0, "C");
  EXPECT_EQ(Video.Colour[0], 'C');
  EXPECT_EQ(Video.Monochrome[0], ' ');
}

// Both switches derive the port value from ModeControlValue, so VideoOn does not need what
// VideoOff wrote.
TEST(VideoSwitch, OffHidesOnRestoresTheBiosValue) {
  ScreenFixture h;
  VideoOff();
  EXPECT_FALSE(DisplayEnabled());
  FastWriteAt(1, 1, 14, 0, "kept");  // the buffer can still be written
  VideoOn();
  EXPECT_TRUE(DisplayEnabled());
  EXPECT_EQ(Video.ModeControlRegister, Video.ModeControlValue | 0x08);
  EXPECT_EQ(h.Text(1, 1, 4), "kept");
}

}  // namespace
