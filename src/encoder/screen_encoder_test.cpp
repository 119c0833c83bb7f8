// The screen encoder: escapes, line ends, the two output forms, the limits
// on the active rows and the status panel's counters.
#include "encoder/screen_encoder.hpp"

#include <gtest/gtest.h>

#include <random>

#include "encoder/encoder_fixture.hpp"
#include "encoder/encoder_state.hpp"
#include "encoder/encoder_test_util.hpp"
#include "screen/console.hpp"

namespace {

using encoder_test::CapturedLines;
using encoder_test::CaptureOutput;
using encoder_test::Esc;
using encoder_test::Image;
using encoder_test::ShownCell;
using encoder_test::ShownCells;

const std::string S7 = Esc("[0;40;37m");
const std::string S1F = Esc("[0;44;1;37m");
const std::string S4E = Esc("[0;41;1;33m");
const std::string S70 = Esc("[0;47;30m");
const std::string S8F = Esc("[0;5;40;1;37m");
const std::string kClear = Esc("[2J");
const std::string kHome = Esc("[H");
const std::string kBottom = Esc("[25;1H");
const std::string kSave = Esc("[s");
const std::string kRestore = Esc("[u");
const std::string kUp = Esc("[A");

std::string RowEsc(int row) {
  return Esc("[" + std::to_string(row) + ";1H");
}

enum class Form { Clear, Home, Unpositioned };

void SetUpConversion(const Image& image, int activeLines, Form form) {
  image.Load();
  Dialog.ActiveLines = static_cast<std::int16_t>(activeLines);
  Dialog.ClearFirst = form == Form::Clear;
  Dialog.HomeFirst = form == Form::Home;
}

// The lines the encoder writes for the image.
std::vector<std::string> Encode(const Image& image, int activeLines, Form form) {
  SetUpConversion(image, activeLines, form);
  CaptureOutput();
  EncodeScreen();
  return CapturedLines();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// Every cell a different letter from its neighbours, so a line end shows
// exactly where it falls.
Image Lettered(std::uint8_t attr) {
  Image image;
  for (int cell = 0; cell < 2000; ++cell)
    image.Put(cell, static_cast<std::uint8_t>('A' + cell % 26), attr);
  return image;
}

// The characters of count cells from first on.
std::string Chars(const Image& image, int first, int count) {
  std::string text;
  for (int cell = first; cell < first + count; ++cell)
    text += static_cast<char>(image.Bytes[static_cast<std::size_t>(cell) * 2]);
  return text;
}

// The cells of the first rows, as the output should show them.
std::vector<ShownCell> ImageCells(const Image& image, int rows) {
  std::vector<ShownCell> cells;
  for (int cell = 0; cell < rows * 80; ++cell)
    cells.push_back({image.Bytes[static_cast<std::size_t>(cell) * 2],
                     image.Bytes[static_cast<std::size_t>(cell) * 2 + 1]});
  return cells;
}

// A count right-aligned in a panel field.
std::string Field(std::size_t value, std::size_t width) {
  std::string text = std::to_string(value);
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

TEST(EncodeScreen, OneBlankRowInEachForm) {
  const std::string blanks(80, ' ');
  struct Case {
    Form Start;
    std::string File;
  } kCases[] = {
      {Form::Clear, kClear + S7 + blanks + RowEsc(2) + "\r\n"},
      {Form::Home, kHome + S7 + blanks + RowEsc(2) + "\r\n"},
      {Form::Unpositioned, kBottom + S7 + blanks + "\r\n"},
  };
  for (const Case& c : kCases) {
    EncoderFixture h;
    SetUpConversion(Image(' ', 7), 1, c.Start);
    ASSERT_EQ(DosTextCreate("ONE.COL", Dialog.OutFile), 0);
    ASSERT_TRUE(h.Run(EncodeScreen).How == Outcome::Kind::Returned);
    ASSERT_EQ(DosTextClose(Dialog.OutFile), 0);
    std::vector<std::uint8_t> file = h.ReadFile("ONE.COL");
    EXPECT_EQ(std::string(file.begin(), file.end()), c.File);
    EXPECT_EQ(Encoder.EscapeCount, 2);
    EXPECT_EQ(Encoder.RowNo, 2);
    EXPECT_EQ(Encoder.FileLines, 1);
    EXPECT_EQ(Encoder.CellIndex, 160);
  }
}

TEST(EncodeScreen, ColourEscapeOnlyWhereTheAttributeChanges) {
  const std::string blanks(80, ' ');
  struct Case {
    const char* Name;
    Image Picture;
    std::string Line;
    int EscapeCount;
    std::string CurrentSgr;
  } kCases[] = {
      {"first cell black on black", Image(' ', 7).Attr(0, 0),
       kClear + " " + S7 + std::string(79, ' ') + RowEsc(2), 2, S7},
      {"everything black on black", Image(' ', 0), kClear + blanks + RowEsc(2), 1, ""},
      // The cell below the active row has its own colour: built and counted, never written.
      {"another colour below", Image(' ', 7).Attr(80, 0x1F).Attr(81, 0x1F),
       kClear + S7 + blanks + RowEsc(2), 3, S1F},
      {"a run of one colour inside the row", Image(' ', 7).Attr(10, 0x4E).Attr(11, 0x4E),
       kClear + S7 + std::string(10, ' ') + S4E + "  " + S7 + std::string(68, ' ') + RowEsc(2), 4,
       S7},
  };
  for (const Case& c : kCases) {
    EncoderFixture h;
    EXPECT_EQ(Encode(c.Picture, 1, Form::Clear), std::vector<std::string>{c.Line}) << c.Name;
    EXPECT_EQ(Encoder.EscapeCount, c.EscapeCount) << c.Name;
    EXPECT_EQ(Encoder.CurrentSgr.View(), c.CurrentSgr) << c.Name;
  }
}

TEST(EncodeScreen, EveryCharacterCodeGoesIntoTheLineUnchanged) {
  for (int first : {0, 80, 160, 176}) {  // 0-255, control codes and ESC included
    EncoderFixture h;
    Image image(' ', 7);
    for (int column = 0; column < 80; ++column)
      image.Put(column, static_cast<std::uint8_t>(first + column), 7);
    EXPECT_EQ(Encode(image, 1, Form::Clear),
              std::vector<std::string>{kClear + S7 + Chars(image, 0, 80) + RowEsc(2)})
        << "codes from " << first;
  }
}

TEST(EncodeScreen, LineEndsOnceItAndTheLastEscapePass230) {
  // One colour, three rows. Clear: the line and the escape reach 230 with the
  // 34th character of row 3, and pass it with the 35th. Home begins one
  // character shorter; the unpositioned form has no row escapes.
  const Image image = Lettered(7);
  struct Case {
    Form Start;
    std::vector<std::string> Lines;
  } kCases[] = {
      {Form::Clear,
       {kClear + S7 + Chars(image, 0, 80) + RowEsc(2) + Chars(image, 80, 80) + RowEsc(3) +
            Chars(image, 160, 35) + kSave,
        S7 + kRestore + Chars(image, 195, 45) + RowEsc(4)}},
      {Form::Home,
       {kHome + S7 + Chars(image, 0, 80) + RowEsc(2) + Chars(image, 80, 80) + RowEsc(3) +
            Chars(image, 160, 36) + kSave,
        S7 + kRestore + Chars(image, 196, 44) + RowEsc(4)}},
      // The first line ends inside row 3, having crossed rows: restore, then up.
      {Form::Unpositioned,
       {kBottom + S7 + Chars(image, 0, 204) + kSave, kRestore + kUp + S7 + Chars(image, 204, 36)}},
  };
  for (const Case& c : kCases) {
    EncoderFixture h;
    EXPECT_EQ(Encode(image, 3, c.Start), c.Lines) << static_cast<int>(c.Start);
    EXPECT_EQ(Encoder.FileLines, 2);
  }
}

TEST(EncodeScreen, LineEndedAfterAnAttributeByteCarriesTheNextEscape) {
  // Row 3 column 33 has a 14-character escape: building it at the attribute
  // byte before pushes the sum past 230 between two characters.
  EncoderFixture h;
  Image image = Lettered(7);
  image.Attr(192, 0x8F);
  std::vector<std::string> lines = Encode(image, 3, Form::Clear);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], kClear + S7 + Chars(image, 0, 80) + RowEsc(2) + Chars(image, 80, 80) +
                          RowEsc(3) + Chars(image, 160, 32) + kSave);
  // The escape opens the continuation and is not repeated before its character.
  EXPECT_EQ(lines[1],
            S8F + kRestore + Chars(image, 192, 1) + S7 + Chars(image, 193, 47) + RowEsc(4));
  EXPECT_EQ(Encoder.EscapeCount, 4);
}

TEST(EncodeScreen, LineEndedAfterACharacterRepeatsTheNextEscape) {
  // Two rows alternating 4Eh and 1Fh: 17 characters with their escapes fill
  // the first line; the next opens with the next character's escape.
  EncoderFixture h;
  Image image;
  for (int cell = 0; cell < 2000; ++cell)
    image.Put(cell, static_cast<std::uint8_t>('a' + cell % 26), cell % 2 == 0 ? 0x4E : 0x1F);
  std::vector<std::string> lines = Encode(image, 2, Form::Clear);
  std::string first = kClear;
  for (int cell = 0; cell < 17; ++cell)
    first += (cell % 2 == 0 ? S4E : S1F) + Chars(image, cell, 1);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], first + kSave);
  const std::string second = S1F + kRestore + S1F + Chars(image, 17, 1) + S4E + Chars(image, 18, 1);
  EXPECT_EQ(lines[1].substr(0, second.size()), second);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(lines[i].size() - 3), kSave) << "line " << i + 1;
    std::size_t text = ShownCells(lines[i]).size();
    EXPECT_TRUE(text >= 15 && text <= 17) << "line " << i + 1 << " has " << text;
  }
  EXPECT_EQ(lines.back().substr(lines.back().size() - 6), RowEsc(3));
  EXPECT_EQ(ShownCells(Joined(lines)), ImageCells(image, 2));
}

TEST(EncodeScreen, LengthRuleEndingAtTheLastCharacterLeavesOnlyTheContinuation) {
  // Blips of another colour in row 1 make the line pass 230 exactly with the
  // last character of row 2 (its row escape included in the positioned form).
  Image clear = Lettered(7);
  clear.Attr(10, 0x70).Attr(20, 0x70).Attr(160, 0x1F);
  Image bare = Lettered(7);
  bare.Attr(10, 0x70).Attr(20, 0x8F).Attr(160, 0x1F);
  Image bareGrey = Lettered(7);
  bareGrey.Attr(10, 0x70).Attr(20, 0x8F);
  const std::string row1Clear = S7 + Chars(clear, 0, 10) + S70 + Chars(clear, 10, 1) + S7 +
                                Chars(clear, 11, 9) + S70 + Chars(clear, 20, 1) + S7 +
                                Chars(clear, 21, 59);
  const std::string row1Bare = S7 + Chars(bare, 0, 10) + S70 + Chars(bare, 10, 1) + S7 +
                               Chars(bare, 11, 9) + S8F + Chars(bare, 20, 1) + S7 +
                               Chars(bare, 21, 59);
  struct Case {
    const char* Name;
    const Image& Picture;
    int Rows;
    Form Start;
    std::vector<std::string> Lines;
  } kCases[] = {
      {"positioned",
       clear,
       2,
       Form::Clear,
       {kClear + row1Clear + RowEsc(2) + Chars(clear, 80, 80) + RowEsc(3), S1F + RowEsc(3)}},
      // The last line is the colour escape alone and gets no prefix.
      {"unpositioned",
       bare,
       2,
       Form::Unpositioned,
       {kBottom + row1Bare + Chars(bare, 80, 80), S1F}},
      // Not the last row: after a line that ended at a row end, only up.
      {"unpositioned, one row more",
       bareGrey,
       3,
       Form::Unpositioned,
       {kBottom + row1Bare + Chars(bareGrey, 80, 80), kUp + S7 + Chars(bareGrey, 160, 80)}},
  };
  for (const Case& c : kCases) {
    EncoderFixture h;
    EXPECT_EQ(Encode(c.Picture, c.Rows, c.Start), c.Lines) << c.Name;
    EXPECT_EQ(Encoder.RowNo, c.Rows + 1) << c.Name;
  }
}

TEST(EncodeScreen, UnpositionedLinesWithinTheFirstRow) {
  // Row 1 alternates 4Eh and 1Fh, so several lines end inside it. The first
  // scrolled the screen from row 25, so the second steps back up a row; the
  // third follows the second on the same row. Each holds 16 or 17 cells, an
  // even count after the first, so every line opens with the blue escape.
  EncoderFixture h;
  Image image = Lettered(7);
  for (int cell = 0; cell < 80; ++cell) image.Attr(cell, cell % 2 == 0 ? 0x4E : 0x1F);
  std::vector<std::string> lines = Encode(image, 2, Form::Unpositioned);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(0, 7), kBottom);
  EXPECT_EQ(lines[1].substr(0, 6 + 24), kRestore + kUp + S1F + S1F);
  EXPECT_EQ(lines[2].substr(0, 3 + 24), kRestore + S1F + S1F);
  EXPECT_EQ(ShownCells(Joined(lines)), ImageCells(image, 2));
}

TEST(EncodeScreen, FullScreenPositionedEndsBelowRow25WithThePanelFilled) {
  EncoderFixture h;
  Image image = Lettered(0x1F);
  image.Attr(1999, 0x4E);
  std::vector<std::string> lines = Encode(image, 25, Form::Home);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().substr(lines.back().size() - 7), RowEsc(26));
  EXPECT_EQ(Encoder.RowNo, 26);
  EXPECT_EQ(Encoder.CellIndex, 4000);
  EXPECT_EQ(Encoder.FileLines, static_cast<int>(lines.size()));
  const std::string black = Esc("[0;40;30m");  // the look-ahead below cell 1999 reads 0
  EXPECT_EQ(Encoder.CurrentSgr.View(), black);
  EXPECT_EQ(Encoder.EscapeCount, 4);
  EXPECT_EQ(ShownCells(Joined(lines)), ImageCells(image, 25));

  EXPECT_EQ(h.Text(9, 5, 12), "Chars.[4000]");
  EXPECT_EQ(h.Text(24, 5, 15), "Text Lines [25]");
  EXPECT_EQ(h.Text(54, 5, 2), std::to_string(lines.size()));
  EXPECT_EQ(h.Text(68, 5, 3), std::to_string(lines.back().size()));
  EXPECT_EQ(h.Attr(16, 5), 0x0C);
  EXPECT_EQ(h.Text(34, 10, 10), black);
  EXPECT_EQ(h.Text(47, 10, 3), "  3");  // shown before the last escape was counted
  EXPECT_EQ(h.Text(4, 4, 2), "  ");
  EXPECT_EQ(Console.CursorX, 5);
  EXPECT_EQ(Console.CursorY, 4);
  EXPECT_EQ(Console.TextAttr, 0x0F);
}

TEST(EncodeScreen, PanelCountsEachLineAsItIsWritten) {
  // At each write the panel still shows the line before: its number and length.
  struct Seen {
    std::string Line, FileLines, Length, TextLines;
  };
  static std::vector<Seen> seen;
  static EncoderFixture* panel = nullptr;
  EncoderFixture h;
  panel = &h;
  seen.clear();
  SetUpConversion(Lettered(0x1F), 4, Form::Clear);
  Encoder.Sink = [](std::string_view line, std::string_view) {
    seen.push_back(
        {std::string(line), panel->Text(54, 5, 2), panel->Text(68, 5, 3), panel->Text(36, 5, 2)});
  };
  EncodeScreen();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0].FileLines, "  ");
  EXPECT_EQ(seen[0].Length, "   ");
  std::size_t charsWritten = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (i > 0) {
      EXPECT_EQ(seen[i].FileLines, Field(i, 2)) << i;
      EXPECT_EQ(seen[i].Length, Field(seen[i - 1].Line.size(), 3)) << i;
    }
    // Rows completed so far, the ones in this line included.
    charsWritten += ShownCells(seen[i].Line).size();
    EXPECT_EQ(seen[i].TextLines, Field(charsWritten / 80, 2)) << i;
  }
  EXPECT_EQ(charsWritten, 320u);
}

TEST(EncodeScreen, ActiveLinesAbove25EncodeTheWholeScreen) {
  for (Form form : {Form::Clear, Form::Unpositioned}) {
    EncoderFixture h;
    const Image image = Lettered(0x4E);
    const std::vector<std::string> whole = Encode(image, 25, form);
    for (int rows : {26, 30, 100, 4000, 32767}) {
      EXPECT_EQ(Encode(image, rows, form), whole) << rows;
      EXPECT_EQ(Encoder.RowNo, 26) << rows;
      EXPECT_EQ(Encoder.CellIndex, 4000) << rows;
    }
  }
}

TEST(EncodeScreen, ActiveLinesZeroOrLessWalkOneByteIntoOneLine) {
  const Image image = Lettered(0x1F);
  struct Case {
    int Rows;
    Form Start;
    std::string Line;
  } kCases[] = {
      {0, Form::Clear, kClear + S1F + "A" + kSave},
      {-1, Form::Home, kHome + S1F + "A" + kSave},
      {-32768, Form::Unpositioned, kBottom + S1F + "A" + kSave},
  };
  for (const Case& c : kCases) {
    EncoderFixture h;
    EXPECT_EQ(Encode(image, c.Rows, c.Start), std::vector<std::string>{c.Line}) << c.Rows;
    EXPECT_EQ(Encoder.RowNo, 1);
    EXPECT_EQ(Encoder.CellIndex, 1);
    EXPECT_EQ(Encoder.FileLines, 1);
  }
}

TEST(EncodeScreen, WorstCaseFillsTheLineTableWithoutLosingACell) {
  // Every cell a 14-character escape of its own: 14 cells a line.
  EncoderFixture h;
  Image image;
  for (int cell = 0; cell < 2000; ++cell)
    image.Put(cell, static_cast<std::uint8_t>('a' + cell % 26), cell % 2 == 0 ? 0x8F : 0xCF);
  std::vector<std::string> lines = Encode(image, 25, Form::Unpositioned);
  EXPECT_EQ(static_cast<int>(lines.size()), kLineTableSize);
  EXPECT_EQ(Encoder.FileLines, kLineTableSize);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 240u);
  EXPECT_EQ(ShownCells(Joined(lines)), ImageCells(image, 25));
}

TEST(EncodeScreen, RandomImagesKeepEveryCharacterAndItsColour) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 60; ++trial) {
    EncoderFixture h;
    Image image;
    int attr = 0;
    const int sameness = trial % 4;  // how often a cell keeps its neighbour's colour
    for (int cell = 0; cell < 2000; ++cell) {
      if (static_cast<int>(random() % 4) >= sameness) attr = static_cast<int>(random() % 256);
      image.Put(cell, static_cast<std::uint8_t>(32 + random() % 224),
                static_cast<std::uint8_t>(attr));
    }
    const int rows = 1 + static_cast<int>(random() % 25);
    const Form form = static_cast<Form>(trial % 3);
    std::vector<std::string> lines = Encode(image, rows, form);
    SCOPED_TRACE("trial " + std::to_string(trial) + ", rows " + std::to_string(rows));
    EXPECT_LE(static_cast<int>(lines.size()), kLineTableSize);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 240u);
    EXPECT_EQ(ShownCells(Joined(lines)), ImageCells(image, rows));
    EXPECT_EQ(Encoder.RowNo, rows + 1);
  }
}

}  // namespace
