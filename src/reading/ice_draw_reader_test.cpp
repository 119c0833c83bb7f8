// The iCE Draw reader against files written out by hand from the layout.
#include "reading/ice_draw_reader.hpp"

#include <gtest/gtest.h>

#include "reading/reading_test_util.hpp"

namespace {

// Builds small files from parts (header, cells, font, palette) and checks what ReadIceDraw makes
// of them. The first test reads one good file down to its font and palette; the second walks a
// table in which each file breaks one rule and looks for the matching words in the reason. The
// parts are joined in file order, because the reader finds the font and palette from the end.
ByteList Header(std::uint8_t x2 = 79, std::uint8_t x2High = 0) {
  return Text(
             "\x04"
             "1.4") +
         ByteList{0, 0, 0, 0, x2, x2High, 0, 0};
}

ByteList Font() {
  ByteList font;
  // The pattern repeats every 253 bytes, so a font taken from a byte or a glyph too far on would
  // not compare equal.
  for (int i = 0; i < 4096; ++i) font.push_back(static_cast<std::uint8_t>(i % 253));
  return font;
}

ByteList Palette() {
  ByteList palette;
  for (int i = 0; i < 48; ++i) palette.push_back(static_cast<std::uint8_t>(63 - i));
  return palette;
}

ByteList RunOf(std::uint8_t count, std::uint8_t high, std::uint8_t ch, std::uint8_t attr) {
  return ByteList{0x01, 0x00, count, high, ch, attr};
}

TEST(IceDrawReader, CellsRunsTheFontAndThePalette) {
  // 1 + 3 + 1 + 75 cells: a row. The second run's count has a high byte, which does not count.
  const ByteList cells = ByteList{'A', 0x9E} + RunOf(3, 0, 'r', 0x2C) + ByteList{0x01, 0x07} +
                         RunOf(75, 1, ' ', 0x07) + RawRow('z', 0xF1);
  const ContainerReading r = ReadIceDraw(Header() + cells + Font() + Palette());
  ASSERT_EQ(r.Reason, "");
  EXPECT_EQ(r.Art.Rows, 2);
  EXPECT_TRUE(r.Art.Ice);
  EXPECT_EQ(RowCells(r.Art, 0, 0, 6), "A9E r2C r2C r2C .07  07");
  EXPECT_EQ(r.Art.Char(0, 4), 0x01);
  EXPECT_EQ(RowCells(r.Art, 0, 79, 1), " 07");
  EXPECT_EQ(RowCells(r.Art, 1, 0, 1), "zF1");
  ASSERT_NE(r.Art.Look, nullptr);
  EXPECT_EQ(r.Art.Look->Palette, Palette());
  EXPECT_EQ(r.Art.Look->Font, Font());
}

TEST(IceDrawReader, BadFilesAreRefusedInWords) {
  const ByteList tail = Font() + Palette();
  const ByteList row = RawRow(' ', 7);
  ByteList tooTall = Header();
  // 160000 / 255 + 1 is 628 runs, or 160140 cells: just over 2000 rows.
  for (int i = 0; i < 2000 * 80 / 255 + 1; ++i) tooTall = tooTall + RunOf(255, 0, ' ', 7);
  // The widths are x2 + 1: 131 gives 132, and FFFFh gives 65536, so the sum must not wrap at 16
  // bits.
  const struct {
    ByteList Bytes;
    std::string_view Reason;
  } cases[] = {
      {Header() + Font(), "an iCE Draw file cut short in its header, font and palette"},
      {Text("\x04"
            "1.3") +
           Repeat(8, 0) + row + tail,
       "an iCE Draw file without its header"},
      {Header(131) + row + tail, "an iCE Draw file 132 columns wide"},
      {Header(0xFF, 0xFF) + row + tail, "65536 columns wide"},
      {Header() + row + ByteList{'x'} + tail, "cut short inside a cell of its picture"},
      {Header() + row + ByteList{0x01, 0x00, 0x05} + tail, "with a run cut short by its font"},
      {Header() + tail, "an iCE Draw file of no cells"},
      {Header() + RunOf(79, 0, ' ', 7) + tail, "whose 79 cells are not whole rows of 80 columns"},
      {tooTall + tail, "of more than 2000 rows"},
  };
  for (const auto& c : cases) {
    const ContainerReading r = ReadIceDraw(c.Bytes);
    // A part of the reason is enough, so a case gives only the words it is about.
    EXPECT_NE(r.Reason.find(c.Reason), std::string::npos) << r.Reason << " / " << c.Reason;
  }
}

}  // namespace
