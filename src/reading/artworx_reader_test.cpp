// The Artworx reader against files written out by hand from the layout.
#include "reading/artworx_reader.hpp"

#include <gtest/gtest.h>

#include "reading/reading_test_util.hpp"

namespace {

// A version byte, 64 palette entries (entry e is e, 63 - e, e / 4), a font
// whose byte i is i % 251.
ByteList Head() {
  ByteList head{1};
  // The three parts follow different rules, so a wrong entry or swapped parts show up: entry 20 is
  // 20, 43, 5.
  for (int e = 0; e < 64; ++e)
    head.insert(head.end(), {static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(63 - e),
                             static_cast<std::uint8_t>(e / 4)});
  // 251 is no multiple of the 16-byte glyph, so a font copied from a nearby wrong offset gives
  // other values; byte 300 must be 49.
  for (int i = 0; i < 4096; ++i) head.push_back(static_cast<std::uint8_t>(i % 251));
  return head;
}

TEST(ArtworxReader, TheSixteenColoursAreTheEgasEntries) {
  // Only the first character of this row differs from the rest, which pins down where the second
  // row starts. Both rows' attributes have bit 7 set, and it must come through in the cells.
  ByteList second = RawRow('b', 0xCF);
  second[0] = 'B';
  const ContainerReading r = ReadArtworx(Head() + RawRow('a', 0x9E) + second);
  ASSERT_EQ(r.Reason, "");
  EXPECT_EQ(r.Art.Rows, 2);
  EXPECT_TRUE(r.Art.Ice);
  EXPECT_EQ(RowCells(r.Art, 0, 0, 1), "a9E");
  EXPECT_EQ(RowCells(r.Art, 1, 0, 2), "BCF bCF");
  // Stops the test here when there is no look, as the lines below dereference it.
  ASSERT_NE(r.Art.Look, nullptr);
  const std::vector<std::uint8_t>& palette = r.Art.Look->Palette;
  ASSERT_EQ(palette.size(), 48u);
  const int entries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int colour = 0; colour < 16; ++colour) {
    const int e = entries[colour];
    EXPECT_EQ(palette[std::size_t(colour) * 3], e) << colour;
    EXPECT_EQ(palette[std::size_t(colour) * 3 + 1], 63 - e) << colour;
    EXPECT_EQ(palette[std::size_t(colour) * 3 + 2], e / 4) << colour;
  }
  ASSERT_EQ(r.Art.Look->Font.size(), 4096u);
  EXPECT_EQ(r.Art.Look->Font[300], 300 % 251);
  EXPECT_EQ(r.Art.Look->GlyphRows, 16);
}

// One case for each refusal, in the order the reader checks: a head one byte short, a head alone,
// one row and a byte over, and one row past the limit.
TEST(ArtworxReader, BadFilesAreRefusedInWords) {
  const ByteList head = Head();
  const struct {
    ByteList Bytes;
    std::string_view Reason;
  } cases[] = {
      {ByteList(head.begin(), head.end() - 1),
       "an Artworx file cut short in its palette and font (4288 bytes of 4289)"},
      {head, "an Artworx file of no cells"},
      {head + RawRow(' ', 7) + ByteList{'x'},
       "whose 161 bytes of cells are not whole rows of 80 columns"},
      {head + Repeat(2001 * 160, 7), "an Artworx file of 2001 rows (at most 2000 rows convert)"},
  };
  for (const auto& c : cases) {
    const ContainerReading r = ReadArtworx(c.Bytes);
    // A search, not a comparison, because the 161-byte case leaves out the container's name that
    // opens the reason.
    EXPECT_NE(r.Reason.find(c.Reason), std::string::npos) << r.Reason << " / " << c.Reason;
  }
}

}  // namespace
