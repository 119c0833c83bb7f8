// The reader of ANSI art: the console's rules on a canvas that keeps the rows
// scrolling off, so positions stay the console's own (relative to the screen
// it would show) while the picture grows downward.
#include "terminal_model/ansi_art.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

ArtReading Read(const std::string& text, int recordRows = 0) {
  return ReadAnsiArt(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                     recordRows);
}

std::string Lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "row " + std::to_string(i) + "\r\n";
  return text;
}

TEST(ReadAnsiArt, TheCanvasGrowsWhereTheConsoleWouldScroll) {
  const ArtReading art = Read(Lines(40) + "last");
  ASSERT_EQ(art.Reason, "");
  EXPECT_EQ(art.Art.Rows, 41);
  EXPECT_EQ(art.Art.Char(0, 4), '0') << "the first row stays at the top";
  EXPECT_EQ(art.Art.Char(39, 4), '3');
  EXPECT_EQ(art.Art.Char(39, 5), '9');
  EXPECT_EQ(art.Art.Char(40, 0), 'l');
}

TEST(ReadAnsiArt, PositionsAreOnTheScreenTheConsoleShows) {
  // After 40 line feeds the console shows canvas rows 16-40; its row 1 is canvas row 17.
  const ArtReading art = Read(Lines(40) + "\x1b[1;1HX\x1b[2AY");
  EXPECT_EQ(art.Art.Rows, 40) << "nothing drawn on the row the last line feed began";
  EXPECT_EQ(art.Art.Char(16, 0), 'X');
  EXPECT_EQ(art.Art.Char(16, 1), 'Y') << "ESC [A stops at the screen's top row";
  EXPECT_EQ(art.Art.Char(16, 2), 'w');
}

TEST(ReadAnsiArt, HeightIsTheLastRowDrawnOrTheRecords) {
  EXPECT_EQ(Read("a\r\n\r\n\r\n").Art.Rows, 1) << "line ends draw nothing";
  EXPECT_EQ(Read("a\r\nb").Art.Rows, 2);
  EXPECT_EQ(Read("a", 30).Art.Rows, 30);
  EXPECT_EQ(Read("a\r\nb\x1b[2Jc").Art.Rows, 1) << "a cleared screen is drawn anew";
  EXPECT_EQ(Read("").Art.Rows, 1);
  const ArtReading past = Read("a", 30);
  EXPECT_EQ(past.Art.Char(29, 0), ' ');
  EXPECT_EQ(past.Art.Attr(29, 0), 0x07) << "rows below the drawing are blank";
}

TEST(ReadAnsiArt, StopsAtTheEndOfFileByteAndRefusesTooManyRows) {
  const ArtReading art = Read("shown\x1ahidden\r\nhidden");
  EXPECT_EQ(art.Art.Rows, 1);
  EXPECT_EQ(art.Art.Char(0, 5), ' ');
  EXPECT_EQ(Read(Lines(1999) + "x").Art.Rows, 2000);
  EXPECT_EQ(Read(Lines(2000) + "x").Reason, "draws more than 2000 rows");
  EXPECT_EQ(Read(std::string(100000, '\n')).Reason, "draws more than 2000 rows");
}

TEST(ReadAnsiArt, NotesEscapesItSkipsAndOneLeftOpen) {
  const ArtReading art = Read("a\x1b[5;1zb\x1b[1;");
  EXPECT_EQ(art.UnknownSequences, 1);
  EXPECT_TRUE(art.EndsInsideEscape);
  EXPECT_FALSE(Read("a\x1b[0m").EndsInsideEscape);
}

}  // namespace
