// Tests of the scrolling colour form: its opening and end, the length rule and
// the rule that keeps line ends out of row ends on crafted pictures, the way
// back after each line end, the active-line count, and what the observer sees.
#include "encoder/core/scrolling_colour.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "encoder/core/encoding_state.hpp"
#include "encoder/core/sgr_table.hpp"

namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kCrLf = "\r\n";

// Letters in light grey on black, a new letter at every cell.
Picture Letters(int rows) {
  Picture picture = BlankPicture(rows);
  for (int cell = 0; cell < rows * 80; ++cell)
    picture.Cells[static_cast<std::size_t>(cell) * 2] = static_cast<std::uint8_t>('A' + cell % 26);
  return picture;
}

void SetAttr(Picture& picture, int cell, std::uint8_t attribute) {
  picture.Cells[static_cast<std::size_t>(cell) * 2 + 1] = attribute;
}
std::uint8_t AttrAt(const Picture& picture, int cell) {
  return picture.Cells[static_cast<std::size_t>(cell) * 2 + 1];
}

// The file split at its CR LFs.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = file.find(kCrLf, from)) != std::string::npos; from = at + 2)
    lines.push_back(file.substr(from, at - from));
  lines.push_back(file.substr(from));
  return lines;
}

// The line without its escapes: the characters it draws.
std::string Drawn(const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\x1b') {
      text += line[i];
      continue;
    }
    i += 2;  // ESC "["
    while (i < line.size() &&
           !((line[i] >= 'A' && line[i] <= 'Z') || line[i] == 'm' || line[i] == 'h'))
      ++i;
  }
  return text;
}

// The cells drawn before each line end.
std::vector<int> BreakCells(const std::string& file) {
  std::vector<int> cells;
  int drawn = 0;
  const std::vector<std::string> lines = Lines(file);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    drawn += static_cast<int>(Drawn(lines[i]).size());
    cells.push_back(drawn);
  }
  return cells;
}

std::string Back(int column) {
  return "\x1b[A\x1b[" + std::to_string(column) + "C";
}

// What a cell adds to a line after the cell before it.
std::size_t Cost(const Picture& picture, int cell) {
  const bool change = cell == 0 || AttrAt(picture, cell) != AttrAt(picture, cell - 1);
  return (change ? SgrFor(AttrAt(picture, cell)).size() : 0) + 1;
}

TEST(ScrollingColour, OneColourPictureIsItsRowsWithLineEndsInsideThem) {
  const Picture picture = Letters(26);
  const std::string file = ScrollingColourBytes(picture, 26, false);
  const std::string grey(SgrFor(0x07));
  int cell = 0;
  auto draw = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i, ++cell)
      text += static_cast<char>(picture.Char(cell / 80, cell % 80));
    return text;
  };
  // The escape, 216 characters and the reset: 230. The next line goes back
  // to column 56 and has room for 230 - 8 - 10 - 4 characters.
  const std::string first = grey + draw(216) + std::string(kReset);
  const std::string second = Back(56) + grey + draw(208) + std::string(kReset);
  const std::string third = Back(24) + grey;
  EXPECT_EQ(file.substr(0, first.size() + second.size() + third.size() + 4),
            first + "\r\n" + second + "\r\n" + third);
  // Every line but the last is full; the file ends right after the last row.
  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 10U);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 230U) << i;
  EXPECT_EQ(file.substr(file.size() - 5), std::string(1, 'A' + (26 * 80 - 1) % 26) + "\x1b[0m");
}

TEST(ScrollingColour, OpensWithTheIceSwitchThenTheClearThenTheFirstColour) {
  struct Case {
    bool Ice;
    bool Clear;
    std::string_view Opening;
  } const kCases[] = {
      {false, false, ""},
      {false, true, "\x1b[2J\x1b[H"},
      {true, false, "\x1b[?33h\x1b[?35h\r\x1b[K"},
      {true, true, "\x1b[?33h\x1b[?35h\r\x1b[K\x1b[2J\x1b[H"},
  };
  for (const Case& c : kCases) {
    Picture picture = Letters(30);
    picture.Ice = c.Ice;
    SetAttr(picture, 0, 0x00);  // black on black: its escape too, whatever the terminal had
    const std::string file = ScrollingColourBytes(picture, 30, c.Clear);
    const std::string opening = std::string(c.Opening) + std::string(SgrFor(0x00)) + "A";
    EXPECT_EQ(file.substr(0, opening.size()), opening) << c.Ice << c.Clear;
    // No switch back and no line end at the end.
    EXPECT_EQ(file.find("\x1b[?33l"), std::string::npos);
    EXPECT_NE(file.substr(file.size() - 6, 2), kCrLf);
    EXPECT_EQ(file.substr(file.size() - 4), kReset);
  }
}

// Rows 1 and 2 in grey with two blips (0x78 and 0x8F, each back to grey:
// 46 characters of escapes), so the first line holds exactly rows 1 and 2.
// Whether it may end there depends on what row 3's first cell costs.
TEST(ScrollingColour, ALineThatWouldEndAfterARowsLastCharacterEndsOneEarlier) {
  struct Case {
    std::uint8_t ThirdRowFirst;  // its attribute
    int BreakAfter;              // cells drawn before the first line end
  } const kCases[] = {
      // 215 after the 159th cell: the 80th and the reset fit (220), the
      // next cell's escape and character (11) would pass: end before the 80th.
      {0x70, 159},
      // The next cell costs 1: the line runs on into row 3, 230 - 4 - 56 - 170.
      {0x07, 170},
  };
  for (const Case& c : kCases) {
    Picture picture = Letters(26);
    SetAttr(picture, 3, 0x78);
    SetAttr(picture, 7, 0x8F);
    SetAttr(picture, 160, c.ThirdRowFirst);
    const std::string file = ScrollingColourBytes(picture, 26, false);
    const std::vector<int> breaks = BreakCells(file);
    ASSERT_FALSE(breaks.empty());
    EXPECT_EQ(breaks[0], c.BreakAfter);
    EXPECT_EQ(Lines(file)[1].substr(0, Back(c.BreakAfter % 80).size()), Back(c.BreakAfter % 80));
  }
}

// Pictures with random colours (every escape length, changes at most cells):
// every line within the limit, closed by the reset and followed by the way
// back to its column when it ends inside a row, never after a row's 80th
// character, and as long as the rules allow.
TEST(ScrollingColour, EveryLineEndsAsLateAsTheRulesAllowAndNeverAtARowEnd) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    const int rows = 26 + static_cast<int>(random() % 60);
    Picture picture = Letters(rows);
    for (int cell = 0; cell < rows * 80; ++cell)
      if (random() % 4 != 0) SetAttr(picture, cell, static_cast<std::uint8_t>(random() % 256));
    const std::string file = ScrollingColourBytes(picture, rows, seed % 2 == 0);
    const std::vector<std::string> lines = Lines(file);
    const std::vector<int> breaks = BreakCells(file);
    ASSERT_EQ(breaks.size() + 1, lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_LE(lines[i].size(), static_cast<std::size_t>(kLineLengthLimit)) << seed << " " << i;
    for (std::size_t i = 0; i < breaks.size(); ++i) {
      const int cell = breaks[i];
      const int column = cell % 80;
      ASSERT_NE(column, 0) << "seed " << seed << " line " << i + 1 << " ends at a row end";
      EXPECT_EQ(lines[i].substr(lines[i].size() - 4), kReset);
      EXPECT_EQ(lines[i + 1].substr(0, Back(column).size() + SgrFor(AttrAt(picture, cell)).size()),
                Back(column) + std::string(SgrFor(AttrAt(picture, cell))));
      // The next cell (with the one after it, before a row's last) would pass the limit.
      std::size_t more = Cost(picture, cell);
      if (column == 79 && cell + 1 < rows * 80) more += Cost(picture, cell + 1);
      EXPECT_GT(lines[i].size() + more, static_cast<std::size_t>(kLineLengthLimit))
          << "seed " << seed << " line " << i + 1;
    }
    std::string drawn;
    for (const std::string& line : lines) drawn += Drawn(line);
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(rows * 80));
    for (int cell = 0; cell < rows * 80; ++cell)
      ASSERT_EQ(static_cast<std::uint8_t>(drawn[static_cast<std::size_t>(cell)]),
                picture.Char(cell / 80, cell % 80));
  }
}

TEST(ScrollingColour, ActiveLinesChooseTheRowsWithinThePicture) {
  struct Case {
    int ActiveLines;
    int Rows;  // drawn
  } const kCases[] = {{40, 40}, {26, 26}, {41, 40}, {2000, 40}, {1, 1}, {0, 1}, {-5, 1}};
  const Picture picture = Letters(40);
  for (const Case& c : kCases) {
    std::string drawn;
    for (const std::string& line : Lines(ScrollingColourBytes(picture, c.ActiveLines, true)))
      drawn += Drawn(line);
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(c.Rows * 80)) << c.ActiveLines;
  }
  // Rows beyond the cells held are never read.
  Picture short_cells = Letters(30);
  short_cells.Rows = 100;
  std::string drawn;
  for (const std::string& line : Lines(ScrollingColourBytes(short_cells, 100, false)))
    drawn += Drawn(line);
  EXPECT_EQ(drawn.size(), 30U * 80U);
}

// Records the hooks as one text, in the order they came.
class Recorder : public EncoderObserver {
 public:
  std::vector<std::string> Escapes;
  std::vector<int> Rows;
  std::vector<std::pair<int, int>> LineEnds;  // length, number
  int LastByte = -1;
  int Bytes = 0;
  void EscapeBuilt(std::string_view sgr, int) override { Escapes.emplace_back(sgr); }
  void ByteDone(int index) override {
    LastByte = index;
    ++Bytes;
  }
  void RowDone(int row) override { Rows.push_back(row); }
  void LineEnded(int length, int number) override { LineEnds.emplace_back(length, number); }
};

TEST(ScrollingColour, TheObserverSeesEveryEscapeRowAndLineAsWritten) {
  Picture picture = Letters(28);
  for (int cell = 0; cell < 28 * 80; cell += 3) SetAttr(picture, cell, 0x1E);
  Recorder seen;
  const std::string file = ScrollingColourBytes(picture, 27, true, &seen);
  EXPECT_EQ(file, ScrollingColourBytes(picture, 27, true));

  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(seen.LineEnds.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(seen.LineEnds[i].first, static_cast<int>(lines[i].size()));
    EXPECT_EQ(seen.LineEnds[i].second, static_cast<int>(i) + 1);
  }
  std::vector<int> rows(27);
  for (int r = 0; r < 27; ++r) rows[static_cast<std::size_t>(r)] = r + 1;
  EXPECT_EQ(seen.Rows, rows);
  // The escapes in file order: each one written is one seen.
  std::string joined;
  for (const std::string& sgr : seen.Escapes) joined += sgr;
  std::string written;
  for (std::size_t at = 0; (at = file.find("\x1b[0;", at)) != std::string::npos;) {
    const std::size_t end = file.find('m', at);
    written += file.substr(at, end + 1 - at);
    at = end;
  }
  EXPECT_EQ(joined, written);
  EXPECT_EQ(seen.Bytes, 27 * 160 + 1);
  EXPECT_EQ(seen.LastByte, 27 * 160);
}

}  // namespace
