// Black & white output: the graphics question, the review's choices and the
// plain text file they lead to.
#include "dialog/plain_output.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/conversion_state.hpp"
#include "dialog/harness/harness.hpp"
#include "graphics/graphics_state.hpp"
#include "platform/pc/dos_files.hpp"
#include "platform/pc/video_memory.hpp"
#include "screen/console.hpp"
#include "testing/test_image.hpp"

namespace {

// Drives the black & white path with scripted keys and checks the file, screen, cursor and exit
// code it leaves. A typical test makes a Harness, loads an image, lets PrepareBlackWhite stand in
// for the earlier stages, types keys and calls the code through Run, whose Outcome tells a return,
// a wait for more keys and a program end apart. The state lives in globals such as Dialog and
// Video, so each table case makes its own Harness and sets them up again.
constexpr char kOutName[] = "PIC.B&W";

// One character that differs from the 'x' filling the rest. Column and Row count from 1, so {80,
// 25} is the bottom right corner. LoadImage uses such cells as input and PlainFile as expected
// output.
struct Cell {
  int Column;
  int Row;
  std::uint8_t Char;
};

// The image of the review tests: 'x' on blue with a few graphics characters.
const std::vector<Cell> kPicture = {
    {1, 1, 'A'}, {2, 1, 130}, {3, 1, 176}, {4, 1, 'B'}, {40, 12, 130}, {80, 25, 176},
};

void LoadImage(const std::vector<Cell>& cells) {
  // The attribute 0x1E differs from the 0x07 of the substituted copy, so a test can tell from the
  // attribute bytes whether the copy replaced the image.
  TestImage image('x', 0x1E);
  for (const Cell& c : cells) image.Char(TestImage::Cell(c.Column, c.Row), c.Char);
  image.Load();
}

// What the framing stage leaves: names set, the output file created empty,
// the whole screen as window, cleared, yellow on black.
void PrepareBlackWhite(std::int16_t activeLines) {
  // DrawsTheStatusFrame expects the panel to show this lower-case name as PIC.BIN.
  Dialog.InName = "pic.bin";
  Dialog.OutName = kOutName;
  Dialog.BlackWhite = true;
  Dialog.ActiveLines = activeLines;
  ASSERT_EQ(DosTextCreate(kOutName, Dialog.OutFile), 0);
  SetWindow(1, 1, 80, 25);
  SetForeground(14);
  SetBackground(0);
  ClearWindow();
}

// For runs that returned, where the output file is still open. After a program end use
// ReadAfterTheEnd, as the file is closed by then.
std::vector<std::uint8_t> CloseAndRead(const Harness& h) {
  EXPECT_EQ(DosTextClose(Dialog.OutFile), 0);
  return h.ReadFile(kOutName);
}

// After the program's end: the end itself put the file under its name.
std::vector<std::uint8_t> ReadAfterTheEnd(const Harness& h) {
  // A negative Handle shows that the file is no longer open, so nothing is closed here.
  EXPECT_LT(Dialog.OutFile.Handle, 0);
  return h.ReadFile(kOutName);
}

// CR, then each row's 80 characters and a CR: the file for an image whose
// every cell is 'x' apart from the given ones.
std::vector<std::uint8_t> PlainFile(int rows, const std::vector<Cell>& cells) {
  // The first CR stands for the empty line WritePlainText writes before the rows. With 81 bytes a
  // row, 25 rows make 1 + 25 * 81 = 2026 bytes.
  std::vector<std::uint8_t> file{13};
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= 80; ++column) {
      std::uint8_t ch = 'x';
      for (const Cell& c : cells) {
        if (c.Column == column && c.Row == row) ch = c.Char;
      }
      file.push_back(ch);
    }
    file.push_back(13);
  }
  return file;
}

// Each script answers the question, then feeds the editor and the menu. In "y130\r-0\rg", y starts
// a try, 130 and Enter pick a code, - is its replacement, 0 and Enter end the editor and g takes
// the result. Code 176 was given no replacement, so it becomes a blank.
TEST(ReviewSubstitutions, ChoicesDecideWhichCharactersAreWritten) {
  // What a try yields when 0 ends the editor at once: codes 130 and 176 turn into blanks, while A
  // and B stay.
  const std::vector<Cell> kBlanked = {{1, 1, 'A'}, {2, 1, ' '},   {3, 1, ' '},
                                      {4, 1, 'B'}, {40, 12, ' '}, {80, 25, ' '}};
  struct Case {
    const char* Name;
    std::string Keys;
    std::vector<Cell> Written;
    bool Taken;  // the substituted copy replaced the image
  } kCases[] = {
      {"no replacing", "n", kPicture, false},
      {"no replacing, upper case, after an ignored key", "qN", kPicture, false},
      {"good",
       "y130\r-0\rg",
       {{1, 1, 'A'}, {2, 1, '-'}, {3, 1, ' '}, {4, 1, 'B'}, {40, 12, '-'}, {80, 25, ' '}},
       true},
      {"good, upper case, two choices on one line",
       "Y130 176 0\r-#G",
       {{1, 1, 'A'}, {2, 1, '-'}, {3, 1, '#'}, {4, 1, 'B'}, {40, 12, '-'}, {80, 25, '#'}},
       true},
      {"use keeps the loaded characters", "y130\r-0\ru", kPicture, false},
      {"use after two tries", "y130\r-0\rr176\r#0\rU", kPicture, false},
      {"redo starts from blanks", "y130\r-0\rR0\rg", kBlanked, true},
      {"redo keeps only the new try's choices",
       "y130\r-0\rr176\r#0\rg",
       {{1, 1, 'A'}, {2, 1, ' '}, {3, 1, '#'}, {4, 1, 'B'}, {40, 12, ' '}, {80, 25, '#'}},
       true},
      {"an unknown key is a new try",
       "y130\r-0\rx176\r#0\rG",
       {{1, 1, 'A'}, {2, 1, ' '}, {3, 1, '#'}, {4, 1, 'B'}, {40, 12, ' '}, {80, 25, '#'}},
       true},
      {"Enter at the menu is a new try", "y130\r-0\r\r0\rg", kBlanked, true},
  };
  for (const Case& c : kCases) {
    Harness h;
    LoadImage(kPicture);
    PrepareBlackWhite(25);
    h.Type(c.Keys);
    Outcome out = h.Run([] {
      ReviewSubstitutions();
      WritePlainText();
    });
    ASSERT_EQ(out.How, Outcome::Kind::Returned) << c.Name << "\n" << h.Screen();
    // Leftover keys would mean that the review ended earlier than the script intends.
    EXPECT_TRUE(h.Pc.Keys.empty()) << c.Name;
    EXPECT_EQ(CloseAndRead(h), PlainFile(25, c.Written)) << c.Name;
    // LastKey keeps the key as typed; just the returned choice is upper-cased.
    EXPECT_EQ(Dialog.LastKey, static_cast<std::uint8_t>(c.Keys.back())) << c.Name;
    // Odd offsets hold the attributes. G alone copies the substituted screen over the image,
    // attributes included, so after N or U they are still 0x1E.
    for (int i = 1; i < kImageBytes; i += 2) {
      ASSERT_EQ(Dialog.Image[static_cast<std::size_t>(i)], c.Taken ? 0x07 : 0x1E)
          << c.Name << ", attribute byte " << i;
    }
  }
}

TEST(ReviewSubstitutions, GraphicsQuestionOnRowTwenty) {
  const std::string kQuestion = "Do you wish to replace IBM graphics Characters  Y/N .... ";
  Harness h;
  LoadImage(kPicture);
  PrepareBlackWhite(25);
  // KeyChoice ignores x and asks for another key, so the run stops with the question still on the
  // screen.
  h.Type("x");
  ASSERT_TRUE(h.Run(ReviewSubstitutions).Waiting());
  EXPECT_EQ(h.Text(5, 20, static_cast<int>(kQuestion.size())), kQuestion);
  EXPECT_EQ(h.Attr(5, 20), 0x0E);
  // The question has 57 characters, which puts the cursor in column 62; an echo of the ignored x
  // would have moved it on.
  EXPECT_EQ(CursorColumn(), 5 + static_cast<int>(kQuestion.size()));

  h.Type("n");
  ASSERT_EQ(h.Run(ReviewSubstitutions).How, Outcome::Kind::Returned);
  // Once answered, the question is erased from column 5 to the end of the line.
  EXPECT_EQ(h.Row(20), std::string(80, ' '));
  EXPECT_EQ(Dialog.LastKey, 'n');
}

TEST(ReviewSubstitutions, SubstitutedScreenAndMenu) {
  struct Piece {
    std::string Text;
    std::uint8_t Attr;
  };
  const Piece kRow24[] = {{"A", 0x0F},   {")bort (leave program)   ", 0x0E},
                          {"R", 0x0F},   {")edo (have another try)", 0x0E},
                          {"  G", 0x0F}, {")ood (use this one)", 0x0E}};
  const Piece kRow25[] = {{"U", 0x0F}, {")se (use full IBM Char Set, but get rid of ANSI)", 0x0E}};
  // Mode 3 is colour text and mode 7 monochrome; the copy to video memory depends on which one is
  // active.
  for (std::uint8_t mode : {std::uint8_t{3}, std::uint8_t{7}}) {
    Harness h(mode);
    LoadImage(kPicture);
    PrepareBlackWhite(25);
    // No menu key follows, so RunTry is left waiting with its screen complete. Code 130 becomes =
    // and 176 a blank.
    h.Type("y130\r=0\r");
    ASSERT_TRUE(h.Run(ReviewSubstitutions).Waiting()) << int{mode};

    // The substituted copy covers the screen, light grey on black.
    for (int row = 1; row <= 22; ++row) {
      for (int column = 1; column <= 80; ++column) {
        std::uint8_t want = 'x';
        if (row == 1 && column == 1) want = 'A';
        if (row == 1 && column == 4) want = 'B';
        if ((row == 1 && column == 2) || (row == 12 && column == 40)) want = '=';
        if (row == 1 && column == 3) want = ' ';
        ASSERT_EQ(h.Char(column, row), want)
            << "mode " << int{mode} << " at " << column << "," << row << "\n"
            << h.Screen();
        ASSERT_EQ(h.Attr(column, row), 0x07);
      }
    }
    EXPECT_EQ(h.Text(30, 23, 18), "How's This ?? ... ");
    EXPECT_EQ(h.Attr(30, 23), 0x0F);
    // The menu covers only the cells it writes, so the image still shows just left of the prompt.
    EXPECT_EQ(h.Char(29, 23), 'x');
    // The pointers carry no array length, so end gives the number of pieces in the row.
    for (auto [pieces, row, end] : {std::tuple{&kRow24[0], 24, 6}, std::tuple{&kRow25[0], 25, 2}}) {
      int column = 5;
      for (int p = 0; p < end; ++p) {
        const Piece& piece = pieces[p];
        EXPECT_EQ(h.Text(column, row, static_cast<int>(piece.Text.size())), piece.Text) << row;
        for (std::size_t i = 0; i < piece.Text.size(); ++i) {
          EXPECT_EQ(h.Attr(column + static_cast<int>(i), row), piece.Attr) << piece.Text;
        }
        column += static_cast<int>(piece.Text.size());
      }
      // Row 24 has 71 characters from column 5, so it ends in column 75; the 49 of row 25 end in
      // column 53.
      EXPECT_EQ(column - 1, row == 24 ? 75 : 53);
      EXPECT_EQ(h.Char(column, row), 'x');  // the image goes on after the menu
      EXPECT_EQ(h.Char(4, row), 'x');
    }
    // The prompt fills columns 30 to 47, and the cursor waits on its last blank.
    EXPECT_EQ(CursorColumn(), 47);
    EXPECT_EQ(CursorRow(), 23);
  }
}

// Abort ends the program inside the review, so WritePlainText is never reached and the file stays
// as empty as it was created.
TEST(ReviewSubstitutions, AbortLeavesAnEmptyFileAndABlackScreen) {
  for (const char* keys : {"y0\ra", "y130\r-0\rA"}) {
    Harness h;
    LoadImage(kPicture);
    PrepareBlackWhite(25);
    SetBackground(1);  // whatever the console had, the end is black
    // Starts from a colour other than black, so that the 0 checked below must come from the abort.
    Video.BorderColour = 5;
    h.Type(keys);
    Outcome out = h.Run([] {
      ReviewSubstitutions();
      WritePlainText();
    });
    EXPECT_TRUE(out.Ended(0)) << keys;
    EXPECT_TRUE(out.Report.empty());
    EXPECT_TRUE(h.Exists(kOutName));
    EXPECT_TRUE(ReadAfterTheEnd(h).empty()) << keys;
    EXPECT_EQ(Video.BorderColour, 0);
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(h.Row(row), std::string(80, ' ')) << keys << ", row " << row;
      for (int column = 1; column <= 80; ++column) {
        // The mask 0x70 keeps the background bits; the foreground of a blank cell does not matter.
        ASSERT_EQ(h.Attr(column, row) & 0x70, 0) << keys << " at " << column << "," << row;
      }
    }
  }
}

TEST(ReviewSubstitutions, MalformedNumberEndsWithTheFileAsItStands) {
  Harness h;
  LoadImage(kPicture);
  PrepareBlackWhite(25);
  // 12a is not a number, which gives run-time error 106 in the editor, before a row is written.
  h.Type("y12a\r");
  Outcome out = h.Run([] {
    ReviewSubstitutions();
    WritePlainText();
  });
  EXPECT_TRUE(out.Ended(106));
  EXPECT_TRUE(h.Exists(kOutName));
  EXPECT_TRUE(ReadAfterTheEnd(h).empty());
}

// Every code 0-255 runs through the rows, row 2 is blank, and the bytes after
// the screen are not blank, so a read past row 25 would show.
std::uint8_t PatternChar(int column, int row) {
  if (row == 2) return ' ';
  // Row 1 holds codes 0 to 79, so column 14 is itself a 13: a CR can be data, and rows are told
  // apart by length alone. The count wraps at row 4, column 17, where 256 becomes 0.
  return static_cast<std::uint8_t>(((row - 1) * 80 + column - 1) % 256);
}

TEST(WritePlainText, OneCrThenEachActiveRowAndACr) {
  struct Case {
    std::int16_t ActiveLines;
    int Rows;
    std::size_t Size;
  } kCases[] = {
      {1, 1, 82}, {2, 2, 163}, {3, 3, 244},     {24, 24, 1945}, {25, 25, 2026},
      {0, 1, 82}, {-1, 1, 82}, {-32768, 1, 82}, {26, 25, 2026}, {32767, 25, 2026},
  };
  for (const Case& c : kCases) {
    Harness h;
    // The attribute must not reach the file, which takes the character bytes alone.
    TestImage image(' ', 0xC3);
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column)
        image.Char(TestImage::Cell(column, row), PatternChar(column, row));
    }
    image.Load();
    for (int i = kImageBytes; i < kImageBufferBytes; ++i) {
      Dialog.Image[static_cast<std::size_t>(i)] = 'Z';
    }
    PrepareBlackWhite(c.ActiveLines);
    ASSERT_EQ(h.Run(WritePlainText).How, Outcome::Kind::Returned) << c.ActiveLines;
    std::vector<std::uint8_t> file = CloseAndRead(h);
    ASSERT_EQ(file.size(), c.Size) << c.ActiveLines;
    std::vector<std::uint8_t> expected{13};
    for (int row = 1; row <= c.Rows; ++row) {
      for (int column = 1; column <= 80; ++column) expected.push_back(PatternChar(column, row));
      expected.push_back(13);
    }
    EXPECT_EQ(file, expected) << c.ActiveLines;
  }
}

TEST(WritePlainText, DrawsTheStatusFrame) {
  Harness h;
  LoadImage(kPicture);
  PrepareBlackWhite(3);
  ASSERT_EQ(h.Run(WritePlainText).How, Outcome::Kind::Returned);
  // 201 and 188 are the top left and bottom right corners of a double-line box in the PC character
  // set.
  EXPECT_EQ(h.Char(1, 2), 201);
  EXPECT_EQ(h.Char(78, 25), 188);
  // The name is followed by blanks up to 14 characters, the longest name the dialog holds.
  EXPECT_EQ(h.Text(39, 13, 14), "PIC.BIN       ");
  EXPECT_EQ(h.Text(39, 15, 14), "PIC.B&W       ");
}

// PrepareBlackWhite is left out, as it would open the output file. Error 103 means a file that is
// not open, 101 a failed disk write; /dev/full can be opened but refuses data as a full disk does.
TEST(WritePlainText, FailedWriteEndsTheProgram) {
  struct Case {
    const char* Name;
    const char* File;  // nullptr: the output file is not open
    int Code;
  } kCases[] = {{"not open", nullptr, 103}, {"full disk", "/dev/full", 101}};
  for (const Case& c : kCases) {
    Harness h;
    LoadImage(kPicture);
    Dialog.ActiveLines = 25;
    // A system without /dev/full skips that case.
    if (c.File != nullptr && DosTextCreate(c.File, Dialog.OutFile) != 0) continue;
    Outcome out = h.Run(WritePlainText);
    EXPECT_TRUE(out.Ended(c.Code)) << c.Name << " " << out.Code;
    // The report names the place that WriteRowLine passes to WriteOutFile.
    EXPECT_NE(out.Report.find("at WritePlainText."), std::string::npos) << c.Name << out.Report;
  }
}

}  // namespace
