// The PCBoard reader: the host's codes as PCBoard reads them, the text as
// the console shows it.
#include "reading/pcboard_reader.hpp"

#include <gtest/gtest.h>

#include "reading/reading_test_util.hpp"

namespace {

TEST(PcBoardReader, CodesBecomeColoursAsTheHostReadsThem) {
  const struct {
    std::string_view Bytes;
    int Row;
    std::string_view Cells;
    int Rows;
  } cases[] = {
      {"@X1EA@X9fB", 0, "A1E B9F", 1},
      // @X00 saves the host's colour, @XFF sets it again.
      {"@X1EA@X00B@X4FC@XFFD", 0, "A1E B1E C4F D1E", 1},
      {"one\r\n@X2Ctwo", 1, "t2C w2C o2C", 2},
      {"gone@CLS@kept", 0, "k07 e07 p07 t07  07", 1},
      {"@Xz1@", 0, "@07 X07 z07 107 @07", 1},
      {"shown\x1ahidden", 0, "s07 h07 o07 w07 n07  07", 1},
  };
  for (const auto& c : cases) {
    const ContainerReading r = ReadPcBoard(Text(c.Bytes));
    ASSERT_EQ(r.Reason, "") << c.Bytes;
    EXPECT_FALSE(r.Art.Ice);
    EXPECT_EQ(r.Art.Rows, c.Rows) << c.Bytes;
    const int count = static_cast<int>(c.Cells.size() + 1) / 4;
    EXPECT_EQ(RowCells(r.Art, c.Row, 0, count), c.Cells) << c.Bytes;
  }
  EXPECT_EQ(ReadPcBoard(Text("x"), 30).Art.Rows, 30);
}

TEST(PcBoardReader, APictureTooTallIsRefusedInWords) {
  std::string tall;
  for (int i = 0; i < 2001; ++i) tall += "@X07row\r\n";
  EXPECT_EQ(ReadPcBoard(Text(tall + "x")).Reason, "a PCBoard file that draws more than 2000 rows");
}

}  // namespace
