// The questions before a file is written: the active lines, the clear-screen
// and cursor-home questions, and the output file's creation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/conversion_state.hpp"
#include "dialog/framing.hpp"
#include "dialog/harness/harness.hpp"
#include "dialog/image_intake.hpp"
#include "dialog/output_naming.hpp"
#include "screen/console.hpp"
#include "testing/test_image.hpp"

namespace {

// The wording is repeated here because the dialog keeps its texts in an unnamed namespace. A
// change to a prompt there has to be made here as well.
const std::string kLinesHint = "Answer above is usually the Max you see in the left Column";
const std::string kLinesPrompt = "Enter the Number of Active Text Lines ===>> ";
const std::string kClearHint = "This is usually for you ZKWELCOM screen";
const std::string kClearQuestion = "Include a Clear Screen at the Beginning of the file ?? Y/N ..";
const std::string kHomeHint = "This is usually Yes to Overwrite & Clean up bottom";
const std::string kHomeQuestion = "Home the Cursor at the Start ??  Press Y or N .... ";

// Row text from column 4, and yellow on black over that stretch.
void ExpectYellowAt(const Harness& h, int row, const std::string& text, int length) {
  std::string want = text;
  // Padding the wanted text with blanks makes the comparison cover the cells after it, so remains
  // of a longer, earlier prompt fail the test.
  want.resize(static_cast<std::size_t>(length), ' ');
  EXPECT_EQ(h.Text(4, row, length), want) << "row " << row << "\n" << h.Screen();
  for (int column = 4; column < 4 + length; ++column) {
    // 0x0E is black (0) in the high four bits and yellow (14) in the low four. A failed ASSERT
    // leaves this helper only; the calling test goes on.
    ASSERT_EQ(h.Attr(column, row), 0x0E) << "(" << column << "," << row << ")";
  }
}

void Prepare(bool blackWhite, const char* outName) {
  Dialog.BlackWhite = blackWhite;
  Dialog.OutName = outName;
}

TEST(AskFramingOptions, AsksForTheActiveLinesAtColumn48) {
  Harness h;
  Prepare(false, "OUT.COL");
  // No keys are scripted, so the run stops at the number read with the prompt still on the screen.
  // The prompt's 44 characters fill columns 4 to 47, which puts the answer at column 48.
  ASSERT_TRUE(h.Run(AskFramingOptions).Waiting());
  ExpectYellowAt(h, 24, kLinesPrompt, 44);
  ExpectYellowAt(h, 25, kLinesHint, 58);
  EXPECT_EQ(CursorColumn(), 48);
  EXPECT_EQ(CursorRow(), 24);
  // The file is created as the last step, after every question, so nothing may exist at this
  // point.
  EXPECT_FALSE(h.Exists("OUT.COL"));
}

TEST(AskFramingOptions, EachQuestionStandsOnACleanedBottom) {
  struct Case {
    const char* Label;
    const char* Keys;
    std::string Row24;  // what stands from column 4 while the next question waits
    std::string Row25;
  } kCases[] = {
      {"the clear-screen question", "12345\r", kClearHint, kClearQuestion},
      {"the cursor-home question", "18\rN", kHomeHint, kHomeQuestion},
  };
  for (const Case& c : kCases) {
    Harness h;
    Prepare(false, "OUT.COL");
    h.Type(c.Keys);
    ASSERT_TRUE(h.Run(AskFramingOptions).Waiting()) << c.Label;
    // The 49 blanks after the answer reach column 52, its first five columns;
    // the 61 blanks after the clear-screen question reach column 64.
    ExpectYellowAt(h, 24, c.Row24, 49);
    ExpectYellowAt(h, 25, c.Row25, 61);
    // The cursor was put at column 3 before the first erasing, and writing the questions is
    // expected to leave it there.
    EXPECT_EQ(CursorColumn(), 3) << c.Label;
    EXPECT_EQ(CursorRow(), 24) << c.Label;
  }
}

TEST(AskFramingOptions, AnswersSetTheFlagsAndSkipTheHomeQuestionAfterAClear) {
  struct Case {
    const char* Label;
    bool BlackWhite;
    const char* Keys;
    bool ClearFirst;
    bool HomeFirst;
  } kCases[] = {
      {"clear screen", false, "25\rY", true, false},
      {"clear screen, lower case", false, "25\ry", true, false},
      {"home cursor", false, "25\rNY", false, true},
      {"neither", false, "25\rnn", false, false},
      {"other keys are ignored", false, "25\rx\x1b 1NqY", false, true},
      {"black & white asks nothing more", true, "25\r", false, false},
  };
  for (const Case& c : kCases) {
    Harness h;
    Prepare(c.BlackWhite, "OUT.FIL");
    Dialog.ClearFirst = true;  // left by an earlier conversion
    Dialog.HomeFirst = true;
    h.Type(c.Keys);
    Outcome out = h.Run(AskFramingOptions);
    ASSERT_EQ(out.How, Outcome::Kind::Returned) << c.Label << "\n" << h.Screen();
    // With both flags set beforehand, the black & white case passes only because they are cleared
    // before the colour check. HomeFirst after a Y to the clear screen depends on the same
    // clearing, as its question is skipped.
    EXPECT_EQ(Dialog.ClearFirst, c.ClearFirst) << c.Label;
    EXPECT_EQ(Dialog.HomeFirst, c.HomeFirst) << c.Label;
    // The screen is cleared, the window is the whole screen, the file is open and empty.
    for (int row = 1; row <= 25; ++row) {
      ASSERT_EQ(h.Row(row), std::string(80, ' ')) << c.Label << "\n" << h.Screen();
    }
    EXPECT_EQ(Console.WindowLeft, 1);
    EXPECT_EQ(Console.WindowTop, 1);
    EXPECT_EQ(Console.WindowRight, 80);
    EXPECT_EQ(Console.WindowBottom, 25);
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);
    // The file takes its name when the conversion ends it whole.
    EXPECT_GE(Dialog.OutFile.Handle, 0) << c.Label;
    EXPECT_FALSE(h.Exists("OUT.FIL")) << c.Label;
    ASSERT_EQ(DosTextClose(Dialog.OutFile), 0) << c.Label;
    ASSERT_TRUE(h.Exists("OUT.FIL")) << c.Label;
    EXPECT_TRUE(h.ReadFile("OUT.FIL").empty()) << c.Label;
  }
}

// "$1A" is hexadecimal 26 and is cut to 25, while "$10" is 16 and stays. Only the upper end is
// limited: 0 and negative answers pass through unchanged.
TEST(AskFramingOptions, ActiveLinesAboveTheImageAreLimitedToItsRows) {
  struct Case {
    const char* Typed;
    std::int16_t ActiveLines;
  } kCases[] = {
      {"18", 18},    {"1", 1},    {"25", 25},         {"26", 25}, {"32767", 25},
      {"70000", 25}, {"$1A", 25}, {"$10", 16},        {"+9", 9},  {"   7", 7},
      {"0", 0},      {"-3", -3},  {"-32768", -32768},
  };
  for (const Case& c : kCases) {
    Harness h;
    // Black & white asks nothing after the number, so one typed line is enough to bring each case
    // to its end.
    Prepare(true, "OUT.B&W");
    h.TypeLine(c.Typed);
    ASSERT_EQ(h.Run(AskFramingOptions).How, Outcome::Kind::Returned) << c.Typed;
    EXPECT_EQ(Dialog.ActiveLines, c.ActiveLines) << c.Typed;
  }
}

TEST(AskFramingOptions, AMalformedNumberEndsWithError106BeforeAnyFile) {
  for (const char* typed : {"1x", "abc", "18,"}) {
    Harness h;
    Prepare(false, "OUT.COL");
    h.TypeLine(typed);
    Outcome out = h.Run(AskFramingOptions);
    // The number is read before the file is created, so a run that ends here leaves no output
    // behind.
    EXPECT_TRUE(out.Ended(106)) << typed << ": " << out.Report;
    EXPECT_FALSE(h.Exists("OUT.COL")) << typed;
  }
}

// An existing output is replaced once the new one is whole, not before.
TEST(AskFramingOptions, AnExistingOutputIsReplacedWhenTheNewOneIsClosed) {
  Harness h;
  h.WriteFile("OUT.COL", TestImage('x', 7).File());
  Prepare(false, "OUT.COL");
  h.Type("25\rNN");
  ASSERT_EQ(h.Run(AskFramingOptions).How, Outcome::Kind::Returned);
  EXPECT_EQ(h.ReadFile("OUT.COL"), TestImage('x', 7).File());
  ASSERT_EQ(DosTextClose(Dialog.OutFile), 0);
  EXPECT_TRUE(h.ReadFile("OUT.COL").empty());
}

TEST(AskFramingOptions, AnOutputThatCannotBeCreatedIsFatal) {
  Harness h;
  // A directory already holding the output's name makes the creation fail. The test asks for some
  // non-zero code and for the place named in the report, not for one particular error.
  std::filesystem::create_directory(h.Dir() / "OUT.COL");
  Prepare(false, "OUT.COL");
  // All the questions need answers, or the run would wait for a key and never reach the creation.
  h.Type("25\rNN");
  Outcome out = h.Run(AskFramingOptions);
  ASSERT_EQ(out.How, Outcome::Kind::Ended);
  EXPECT_NE(out.Code, 0);
  EXPECT_NE(out.Report.find(" at AskFramingOptions."), std::string::npos) << out.Report;
}

// The rest of a name line longer than 14 characters is the next read's: with
// the image loaded and confirmed, the active-lines question takes it.
TEST(AskFramingOptions, TheRestOfALongNameLineIsTheActiveLinesAnswer) {
  struct Case {
    const char* Label;
    bool Redirected;
  } kCases[] = {{"typed", false}, {"redirected", true}};
  for (const Case& c : kCases) {
    Harness h;
    // The name is exactly 14 characters, the most InName holds, so " 18" is left on the line. The
    // number read accepts the leading blank.
    h.WriteFile("SCREEN0001.BIN", TestImage('#', 0x1F).File());
    if (c.Redirected) {
      h.Pc.RedirectStdIn("SCREEN0001.BIN 18\r\n");
    } else {
      h.TypeLine("SCREEN0001.BIN 18");
    }
    // Y accepts the image and B chooses black & white, so no framing keys follow. They are typed
    // in both cases, since key choices do not come from the redirected input.
    h.Type("YB");
    Outcome out = h.Run([] {
      // A refused image also ends in a normal return, so the checks on the name and the active
      // lines are what show that all three stages ran.
      if (!AskScreenImage()) return;
      AskOutputFormat();
      AskFramingOptions();
    });
    ASSERT_EQ(out.How, Outcome::Kind::Returned) << c.Label << "\n" << h.Screen();
    EXPECT_EQ(Dialog.InName, "SCREEN0001.BIN") << c.Label;
    EXPECT_EQ(Dialog.ActiveLines, 18) << c.Label;
    ASSERT_EQ(DosTextClose(Dialog.OutFile), 0) << c.Label;
    EXPECT_TRUE(h.Exists("SCREEN0001.B&W")) << c.Label;
  }
}

}  // namespace
