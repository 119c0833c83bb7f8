// The black & white file's bytes and the substituted image.
#include "graphics/core/plain_text.hpp"

#include <gtest/gtest.h>

#include "testing/test_image.hpp"

namespace {

// Checks the file bytes and the substituted copy against one numbered image, in which the
// characters run through all 256 values and the attributes through 0 to 6. Expected values are
// worked out from that image cell by cell, so a shifted or dropped byte shows up.
ImageBuffer Numbered() {
  TestImage image;
  for (int cell = 0; cell < 2000; ++cell)  // NUL, CR, ESC and 128-255 included
    image.Put(cell, static_cast<std::uint8_t>(cell % 256), static_cast<std::uint8_t>(cell % 7));
  return image.Bytes;
}

TEST(PlainFileBytes, ACrThenEachRowsEightyCharactersAndACr) {
  const ImageBuffer image = Numbered();
  struct Case {
    std::int16_t ActiveLines;
    // Answers below 1 still give one row and answers above 25 give 25, up to the largest 16-bit
    // value.
    int Rows;
  } cases[] = {{3, 3}, {1, 1}, {25, 25}, {0, 1}, {-5, 1}, {26, 25}, {32767, 25}};
  for (const Case& c : cases) {
    const std::string bytes = PlainFileBytes(image, c.ActiveLines);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(1 + 81 * c.Rows)) << c.ActiveLines;
    EXPECT_EQ(bytes[0], '\r');
    for (int row = 0; row < c.Rows; ++row) {
      for (int column = 0; column < 80; ++column) {
        // Passes the leading CR and 81 bytes for each earlier row: row 2, column 0 is at 1 + 162 =
        // 163.
        const auto at = static_cast<std::size_t>(1 + row * 81 + column);
        ASSERT_EQ(static_cast<std::uint8_t>(bytes[at]), image[CellOffset(column + 1, row + 1)])
            << c.ActiveLines << " row " << row << " column " << column;
      }
      EXPECT_EQ(bytes[static_cast<std::size_t>(81 + row * 81)], '\r');
    }
  }
}

TEST(SubstituteGraphics, ReplacesOnlyGraphicsCodesAndMakesEveryAttributeSeven) {
  const ImageBuffer image = Numbered();
  GraphicsTable<std::uint8_t> table;
  for (int code = 128; code < 256; ++code)
    table[code] = static_cast<std::uint8_t>(code % 2 ? '#' : ' ');
  const ImageBuffer plain = SubstituteGraphics(image, table);
  for (std::size_t i = 0; i < 4000; i += 2) {
    const std::uint8_t ch = image[i];
    EXPECT_EQ(plain[i], ch >= 128 ? (ch % 2 ? '#' : ' ') : ch) << i;
    EXPECT_EQ(plain[i + 1], 7) << i;
  }
  // The bytes behind the 2000 cells must be 0, not 7.
  for (std::size_t i = 4000; i < plain.size(); ++i) EXPECT_EQ(plain[i], 0) << i;
}

}  // namespace
