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

ArtReading ReadIn(const std::string& text, ArtEncoding encoding) {
  return ReadArt(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                 {.Encoding = encoding});
}

std::string RowText(const ArtReading& art, int row, int columns) {
  std::string text;
  for (int c = 0; c < columns; ++c) text += static_cast<char>(art.Art.Char(row, c));
  return text;
}

TEST(ReadArt, Utf8CharactersAsTheirCodes) {
  // Blocks, an accent, and glyphs of codes that would act as controls: drawn, never acting.
  const ArtReading art = ReadIn(
      "\x1b[1;34m\xE2\x96\x88\xE2\x96\x91\xC3\xA9\xE2\x86\x90\xE2\x86\x92\xE2\x97\x99\xE2\x99\xAA"
      "\xE2\x98\xBA\xE2\x8C\x82\r\nx",
      ArtEncoding::Guess);
  ASSERT_EQ(art.Reason, "");
  EXPECT_TRUE(art.Utf8);
  EXPECT_EQ(art.Unmapped, 0);
  EXPECT_EQ(art.UnknownSequences, 0);
  EXPECT_EQ(RowText(art, 0, 10), "\xDB\xB0\x82\x1B\x1A\x0A\x0D\x01\x7F ");
  EXPECT_EQ(art.Art.Attr(0, 8), 0x09);
  EXPECT_EQ(art.Art.Rows, 2);
  EXPECT_EQ(art.Art.Char(1, 0), 'x') << "the CR LF after the glyphs is a line end";
}

TEST(ReadArt, CharactersWithoutACodeAndBytesThatAreNotUtf8) {
  const ArtReading art = ReadIn(
      "\xE2\x82\xAC"
      "1\xF0\x9F\x98\x80\xE2\x96\x88",
      ArtEncoding::Guess);
  EXPECT_TRUE(art.Utf8);
  EXPECT_EQ(art.Unmapped, 2);
  EXPECT_EQ(RowText(art, 0, 4), "?1?\xDB");
  // Not valid UTF-8: the bytes are code page 437, unless UTF-8 is asked for.
  const std::string mixed = "\xE2\x96\x88\xDB";
  const ArtReading guessed = ReadIn(mixed, ArtEncoding::Guess);
  EXPECT_FALSE(guessed.Utf8);
  EXPECT_EQ(RowText(guessed, 0, 4), mixed);
  const ArtReading asked = ReadIn(mixed, ArtEncoding::Utf8);
  EXPECT_TRUE(asked.Utf8);
  EXPECT_EQ(asked.Unmapped, 1);
  EXPECT_EQ(RowText(asked, 0, 2), "\xDB?");
  // Valid UTF-8 read as code page 437 when that is asked for.
  const ArtReading cp437 = ReadIn("\xC3\xA9", ArtEncoding::Cp437);
  EXPECT_FALSE(cp437.Utf8);
  EXPECT_EQ(RowText(cp437, 0, 2), "\xC3\xA9");
}

TEST(ReadArt, Utf8ArtStopsAtTheEndOfFileByteAndEscapesWorkAsEver) {
  const ArtReading art =
      ReadIn("\x1b[5C\xE2\x96\x88\x1b[41m\xE2\x96\x88\x1a\xE2\x96\x88", ArtEncoding::Guess);
  EXPECT_TRUE(art.Utf8);
  EXPECT_EQ(RowText(art, 0, 8), "     \xDB\xDB ");
  EXPECT_EQ(art.Art.Attr(0, 6), 0x47);
  // A character inside an escape ends it, as its code would.
  const ArtReading inside = ReadIn("\xE2\x96\x88\x1b[1\xE2\x96\x88x", ArtEncoding::Guess);
  EXPECT_EQ(RowText(inside, 0, 2), "\xDBx");
  EXPECT_EQ(inside.UnknownSequences, 1);
}

}  // namespace
