// The TundraDraw reader against files written out by hand from the layout,
// and the nearest VGA colour.
#include "reading/tundra_reader.hpp"

#include <gtest/gtest.h>

#include "reading/reading_test_util.hpp"
#include "terminal_model/colour_approximation.hpp"

namespace {

const ByteList kHeader = Text("\x18TUNDRA24");

ByteList Be32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}
ByteList Move(std::uint32_t row, std::uint32_t column) {
  return ByteList{0x01} + Be32(row) + Be32(column);
}
ByteList Rgb(std::uint32_t rgb) {
  return {0x00, static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}
ByteList Fg(char ch, std::uint32_t rgb) {
  return ByteList{0x02, static_cast<std::uint8_t>(ch)} + Rgb(rgb);
}
ByteList Bg(char ch, std::uint32_t rgb) {
  return ByteList{0x04, static_cast<std::uint8_t>(ch)} + Rgb(rgb);
}
ByteList Both(char ch, std::uint32_t fg, std::uint32_t bg) {
  return ByteList{0x06, static_cast<std::uint8_t>(ch)} + Rgb(fg) + Rgb(bg);
}

TEST(TundraReader, CharactersColoursAndMoves) {
  const struct {
    ByteList Bytes;
    int Row, Column;
    std::string_view Cells;
    int Rows;
  } cases[] = {
      // The colours start black on black.
      {Text("AB"), 0, 0, "A00 B00", 1},
      {Fg('X', 0xFF5555) + Text("Y"), 0, 0, "X0C Y0C", 1},
      {Bg('Z', 0x0000AA), 0, 0, "Z10", 1},
      {Both('W', 0xFFFFFF, 0xAA5500) + Fg('V', 0x55FF55), 0, 0, "W6F V6A", 1},
      // 24-bit colours to the nearest VGA colour: grey 80h is nearer AAh than 55h.
      {Fg('N', 0x808080) + Bg('M', 0x000055), 0, 0, "N07 M07", 1},
      // A move is 0-based, row then column, and draws nothing.
      {Move(2, 4) + Text("P"), 2, 3, " 07 P00", 3},
      // A full row wraps when the next character comes.
      {Text(std::string(80, 'a')) + Move(0, 0) + Text("b"), 0, 0, "b00 a00", 1},
      {Text(std::string(80, 'a')) + Text("c"), 1, 0, "c00", 2},
      {Move(0, 80) + Text("x"), 1, 0, "x00", 2},
      // A colour code's character that is itself a code's byte is not drawn.
      {ByteList{0x02, 0x01} + Rgb(0xFFFFFF) + Text("q"), 0, 0, "q0F", 1},
      // Control bytes are glyphs.
      {Text("\r\n\x1a"), 0, 0, ".00 .00 .00", 1},
  };
  for (const auto& c : cases) {
    const ContainerReading r = ReadTundraDraw(kHeader + c.Bytes);
    ASSERT_EQ(r.Reason, "") << c.Cells;
    EXPECT_TRUE(r.Art.Ice);
    EXPECT_EQ(r.Art.Rows, c.Rows) << c.Cells;
    const int count = static_cast<int>(c.Cells.size() + 1) / 4;
    EXPECT_EQ(RowCells(r.Art, c.Row, c.Column, count), c.Cells);
  }
}

TEST(TundraReader, NearestVgaColourTakesTheLowerNumberOnATie) {
  const struct {
    std::uint32_t Rgb;
    int Colour;
  } cases[] = {
      {0x000000, 0},
      {0xAA5500, 6},
      {0xFFFFFF, 15},
      {0x555555, 8},
      {0xAA5555, 6},
      {0xAA2A2A, 4},
      // Halfway between black and blue, green and cyan; either side of halfway between greys.
      {0x000055, 0},
      {0x00AA55, 2},
      {0xD4D4D4, 7},
      {0xD5D5D5, 15},
      {0x7F7F7F, 8},
      {0x808080, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestVgaColour(c.Rgb).Pc, c.Colour) << std::hex << c.Rgb;
}

TEST(TundraReader, BadFilesAreRefusedInWords) {
  const struct {
    ByteList Bytes;
    std::string_view Reason;
  } cases[] = {
      {Text("\x18TUNDRA"), "a TundraDraw file cut short in its header (7 bytes of 9)"},
      {Text("\x18TUNDRA23x"), "a TundraDraw file without its header"},
      {kHeader + ByteList{0x01, 0, 0, 0, 1, 0, 0}, "cut short in a move"},
      {kHeader + ByteList{0x06, 'a', 0, 1, 2, 3, 0}, "cut short in a colour"},
      {kHeader + Move(2000, 0) + Text("x"), "with a move to row 2001 (at most 2000 rows convert)"},
      {kHeader + Move(0xFFFFFFFF, 0), "with a move to row 4294967296"},
      {kHeader + Move(0, 81), "with a move to column 82 (only 80-column pictures convert)"},
      {kHeader, "a TundraDraw file of no cells"},
      {kHeader + Move(3, 3), "a TundraDraw file of no cells"},
      {kHeader + Text(std::string(80 * 2000 + 1, 'x')), "of more than 2000 rows"},
  };
  for (const auto& c : cases) {
    const ContainerReading r = ReadTundraDraw(c.Bytes);
    EXPECT_NE(r.Reason.find(c.Reason), std::string::npos) << r.Reason << " / " << c.Reason;
  }
}

}  // namespace
