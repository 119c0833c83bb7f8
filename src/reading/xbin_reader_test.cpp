// The XBin reader against files written out by hand from the layout.
#include "reading/xbin_reader.hpp"

#include <gtest/gtest.h>

#include "reading/reading_test_util.hpp"

namespace {

// Builds XBin files in memory and checks what ReadXBin makes of them: the cells, the blink flag,
// the look and the words of a refusal. Header lays out the 11 bytes with width and height low byte
// first, and each test adds the palette, font and cells its flags call for, in the order the
// reader takes them. Good files must give an empty Reason before their cells are compared.
ByteList Header(std::uint32_t width, std::uint32_t height, std::uint8_t glyphRows,
                std::uint8_t flags) {
  return Text("XBIN\x1A") + ByteList{static_cast<std::uint8_t>(width & 0xFF),
                                     static_cast<std::uint8_t>(width >> 8),
                                     static_cast<std::uint8_t>(height & 0xFF),
                                     static_cast<std::uint8_t>(height >> 8),
                                     glyphRows,
                                     flags};
}

ContainerReading Read(const ByteList& bytes) {
  return ReadXBin(bytes);
}

TEST(XBinReader, RawCellsAndTheBlinkFlag) {
  ByteList cells = RawRow(' ', 0x07);
  cells[0] = 'A';
  cells[1] = 0x9E;
  const ContainerReading blink = Read(Header(80, 1, 16, 0) + cells);
  ASSERT_EQ(blink.Reason, "");
  EXPECT_EQ(blink.Art.Rows, 1);
  EXPECT_FALSE(blink.Art.Ice);
  EXPECT_EQ(RowCells(blink.Art, 0, 0, 2), "A9E  07");
  EXPECT_EQ(blink.Art.Look, nullptr);
  // Two rows here, so that the last two cells of row 1 show that the second row was read from its
  // own 160 bytes.
  const ContainerReading ice = Read(Header(80, 2, 16, 0x08) + cells + RawRow('z', 0x70));
  ASSERT_EQ(ice.Reason, "");
  EXPECT_TRUE(ice.Art.Ice);
  EXPECT_EQ(RowCells(ice.Art, 1, 78, 2), "z70 z70");
}

TEST(XBinReader, EachKindOfRun) {
  // The runs must fill the row exactly: 2 + 3 + 2 + 64 + 9 = 80 cells.
  const ByteList row =
      ByteList{0x01, 'A', 0x1E, 'B', 0x2F} +                // two cells as they are
      ByteList{0x42, 'C', 0x01, 0x02, 0x03} +               // one character, three attributes
      ByteList{0x81, 0x4F, 'D', 'E'} +                      // one attribute, two characters
      ByteList{0xC0 | 63, 'x', 0x07, 0xC0 | 8, 'x', 0x07};  // the rest, both repeated
  // FFh repeats a cell 64 times and CFh 16 times, which makes 80 again; the change from one to the
  // other falls between columns 63 and 64, checked below.
  const ContainerReading r =
      Read(Header(80, 2, 16, 0x04) + row + ByteList{0xFF, '-', 0x19} + ByteList{0xCF, '=', 0x1A});
  ASSERT_EQ(r.Reason, "");
  EXPECT_EQ(RowCells(r.Art, 0, 0, 8), "A1E B2F C01 C02 C03 D4F E4F x07");
  EXPECT_EQ(RowCells(r.Art, 0, 79, 1), "x07");
  EXPECT_EQ(RowCells(r.Art, 1, 63, 2), "-19 =1A");
  EXPECT_EQ(RowCells(r.Art, 1, 79, 1), "=1A");
}

TEST(XBinReader, ItsOwnPaletteAndFontAreItsLook) {
  ByteList palette, font;
  for (int i = 0; i < 48; ++i) palette.push_back(static_cast<std::uint8_t>(i));
  // Neighbouring bytes differ, so a font copied from one byte too early or too late would not
  // compare equal.
  for (int i = 0; i < 8 * 256; ++i) font.push_back(static_cast<std::uint8_t>(i * 7));
  const ContainerReading r = Read(Header(80, 1, 8, 0x03) + palette + font + RawRow('#', 0x1F));
  ASSERT_EQ(r.Reason, "");
  ASSERT_NE(r.Art.Look, nullptr);
  EXPECT_EQ(r.Art.Look->Palette, palette);
  EXPECT_EQ(r.Art.Look->Font, font);
  EXPECT_EQ(r.Art.Look->GlyphRows, 8);
  EXPECT_EQ(RowCells(r.Art, 0, 0, 1), "#1F");
  const ContainerReading onlyPalette = Read(Header(80, 1, 16, 0x01) + palette + RawRow('#', 7));
  ASSERT_NE(onlyPalette.Art.Look, nullptr);
  EXPECT_TRUE(onlyPalette.Art.Look->Font.empty());
}

TEST(XBinReader, BadFilesAreRefusedInWords) {
  const ByteList row = RawRow(' ', 7);
  const struct {
    ByteList Bytes;
    // Each file passes the checks that come before the one it is meant for. In the last case the
    // runs of 64 and 16 cells fill row 1, so the reader finds no byte for row 2; in the one with
    // 05h, six cells need 12 bytes and 3 are left.
    std::string_view Reason;
  } cases[] = {
      {Text("XBIN\x1A"), "an XBin file cut short in its header (5 bytes of 11)"},
      {Text("XBIM\x1A") + Repeat(6, 0) + row, "an XBin file without its header"},
      {Header(0, 1, 16, 0) + row, "an XBin file 0 columns wide (only 80-column pictures convert)"},
      {Header(132, 1, 16, 0) + row, "an XBin file 132 columns wide"},
      {Header(80, 0, 16, 0), "an XBin file of no rows"},
      {Header(80, 2001, 16, 0), "an XBin file of 2001 rows (at most 2000 rows convert)"},
      {Header(80, 1, 33, 0) + row, "an XBin file with a font 33 pixels high (at most 32)"},
      {Header(80, 1, 16, 0x12) + Repeat(8192, 0) + row, "with a 512-character font"},
      {Header(80, 1, 16, 0x01) + Repeat(40, 0), "cut short in its palette (40 bytes of 48)"},
      {Header(80, 1, 16, 0x02) + Repeat(4095, 0), "cut short in its font (4095 bytes of 4096)"},
      {Header(80, 2, 16, 0) + row, "cut short in its cells (160 bytes of 320)"},
      {Header(80, 1, 16, 0x04) + ByteList{0xC0 | 39, ' ', 7, 0xC0 | 63, ' ', 7},
       "with a run of 64 cells past the end of row 1"},
      {Header(80, 1, 16, 0x04) + ByteList{0x05, 'a', 7, 'b'},
       "with a run of 6 cells past the file's end"},
      {Header(80, 2, 16, 0x04) + ByteList{0xC0 | 63, ' ', 7, 0xC0 | 15, ' ', 7},
       "cut short in row 2 of its cells"},
  };
  for (const auto& c : cases) {
    const ContainerReading r = Read(c.Bytes);
    // The expected words are looked for anywhere in the reason, so a case may give just the part
    // that tells its refusal from the others.
    EXPECT_NE(r.Reason.find(c.Reason), std::string::npos) << r.Reason << " / " << c.Reason;
  }
}

}  // namespace
