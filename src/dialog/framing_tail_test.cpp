// The colour file's tail: the reset escape, the bottom clean-up and the cursor-up escape.
#include <gtest/gtest.h>

#include "common/conversion_state.hpp"
#include "dialog/framing.hpp"
#include "dialog/harness/harness.hpp"
#include "encoder/encoder_state.hpp"
#include "screen/console.hpp"

namespace {

// Each test builds a fresh Harness, sets the Dialog flags and RowNo, creates OutFile, queues the
// operator's keys and runs WriteFramingTail, then checks the bytes, the state or the screen left
// behind. Tail carries these steps for tests whose run returns; a test that stops on a question or
// ends in a run error does them itself. The Harness must come first, because building it resets
// the program state that the test then sets.
const std::string ESC = "\x1b";
const std::string kReset = ESC + "[0m";
const std::string kClearLine = ESC + "[K";
const std::string kDownClear = ESC + "[B" + ESC + "[K";

std::string Repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

std::string At(const std::string& row) {
  return ESC + "[" + row + ";1f";
}

// WriteFramingTail tests ClearFirst before HomeFirst, so Clear leads to the cursor-up question and
// Home to the menu question. Neither ends the tail after the reset escape.
enum class Start { Neither, Home, Clear };

// Runs the tail over an empty OutFile and gives what it appended.
std::string Tail(Harness& h, Start start, int rowNo) {
  Dialog.ClearFirst = start == Start::Clear;
  Dialog.HomeFirst = start == Start::Home;
  Encoder.RowNo = static_cast<std::int16_t>(rowNo);
  // EXPECT and not ASSERT here and below: an ASSERT returns without a value, which a function
  // giving a string cannot do.
  EXPECT_EQ(DosTextCreate("TAIL.COL", Dialog.OutFile), 0);
  Outcome out = h.Run(WriteFramingTail);
  EXPECT_EQ(out.How, Outcome::Kind::Returned) << out.Report;
  // The run leaves OutFile open when it returns, so it is closed before the bytes are read back.
  EXPECT_EQ(DosTextClose(Dialog.OutFile), 0);
  std::vector<std::uint8_t> file = h.ReadFile("TAIL.COL");
  return {file.begin(), file.end()};
}

// The clean-up clears the start row, then steps down and clears 21 - RowNo times: row 6 gives 15
// steps, row 20 gives one, rows 21 and 26 give none. It ends by returning to the start row.
TEST(WriteFramingTail, BytesForEachAnswer) {
  struct Case {
    const char* Name;
    Start From;
    int RowNo;
    std::string Keys;  // the answers, typed lines with their Enter
    std::string Bytes;
  } kCases[] = {
      {"no question", Start::Neither, 19, "", kReset},
      {"home, not a menu", Start::Home, 19, "N", kReset},
      {"menu below five rows", Start::Home, 6, "Y",
       kReset + At("6") + kClearLine + Repeat(kDownClear, 15) + At("6")},
      {"menu from row 20", Start::Home, 20, "y",
       kReset + At("20") + kClearLine + kDownClear + At("20")},
      {"menu from row 21", Start::Home, 21, "Y", kReset + At("21") + kClearLine + At("21")},
      {"menu below the whole screen", Start::Home, 26, "Y",
       kReset + At("26") + kClearLine + At("26")},
      {"clear, no cursor up", Start::Clear, 26, "n", kReset},
      {"one line up", Start::Clear, 26, "Y1\r", kReset + ESC + "[1A"},
      {"no line up", Start::Clear, 26, "Y0\r", kReset + ESC + "[0A"},
      {"up, cut to two characters", Start::Clear, 26, "Y123\r", kReset + ESC + "[12A"},
      {"up, negative", Start::Clear, 26, "Y-3\r", kReset + ESC + "[-3A"},
      {"other keys ignored", Start::Clear, 26,
       "x \r"
       "Y2\r",
       kReset + ESC + "[2A"},
  };
  for (const Case& c : kCases) {
    Harness h;
    h.Type(c.Keys);
    EXPECT_EQ(Tail(h, c.From, c.RowNo), c.Bytes) << c.Name;
    // An empty queue shows that the tail asked for every answer the case supplies. A question too
    // many would leave the run waiting and fail inside Tail.
    EXPECT_TRUE(h.Pc.Keys.empty()) << c.Name;
  }
}

TEST(WriteFramingTail, KeyWithoutACharacterIsIgnored) {
  Harness h;
  h.Pc.PressExtended(59);  // F1: 0, then its scan code, both ignored
  h.Type("Y");
  EXPECT_EQ(Tail(h, Start::Home, 24), kReset + At("24") + kClearLine + At("24"));
}

// NumText is made from RowNo before RowNo is raised, so the text stays "6" while the counter ends
// at 21.
TEST(WriteFramingTail, CleanUpCountsRowNoUpTo21AndKeepsTheStartRowText) {
  Harness h;
  h.Type("Y");
  Tail(h, Start::Home, 6);
  EXPECT_EQ(Encoder.RowNo, 21);
  EXPECT_EQ(Dialog.NumText.View(), "6");
}

// Only the text is cut to two characters. FileLines keeps 123 although the escape moves the cursor
// up 12.
TEST(WriteFramingTail, LinesUpNumberGoesIntoFileLines) {
  Harness h;
  h.Type("Y123\r");
  Tail(h, Start::Clear, 26);
  EXPECT_EQ(Encoder.FileLines, 123);
  EXPECT_EQ(Dialog.NumText.View(), "12");
}

TEST(WriteFramingTail, QuestionsStandAtRowTwelveAndAreBlankedAfterwards) {
  struct Case {
    const char* Name;
    Start From;
    std::vector<std::string> Shown;  // rows 12 on, from column 5, while waiting
  } kCases[] = {
      {"menu",
       Start::Home,
       {"Clears out anything left at bottom up to current status",
        "Is This a Menu or Internal Bulletin File ?? Press Y or N ... "}},
      {"cursor up",
       Start::Clear,
       {"Usually used for your ZKWELCOM screen, places \"Name\" prompt",
        "Do you wish to position the cursor UP after the Display ??", "Press Y or N .... "}},
  };
  for (const Case& c : kCases) {
    {
      // With no key queued the run stops at the question, while its text is still on the screen.
      Harness h;
      Dialog.ClearFirst = c.From == Start::Clear;
      Dialog.HomeFirst = c.From == Start::Home;
      Encoder.RowNo = 6;
      ASSERT_EQ(DosTextCreate("TAIL.COL", Dialog.OutFile), 0);
      ASSERT_TRUE(h.Run(WriteFramingTail).Waiting()) << c.Name;
      for (std::size_t i = 0; i < c.Shown.size(); ++i) {
        int row = 12 + static_cast<int>(i);
        EXPECT_EQ(h.Text(5, row, static_cast<int>(c.Shown[i].size())), c.Shown[i]) << c.Name;
      }
      // The cursor waits after the last text.
      EXPECT_EQ(Console.CursorX, 5 + static_cast<int>(c.Shown.back().size())) << c.Name;
      // Two rows of text end on row 13, three on row 14.
      EXPECT_EQ(Console.CursorY, 12 + static_cast<int>(c.Shown.size()) - 1) << c.Name;
    }
    // The block above has ended the first harness; two alive at once would end the process. N
    // turns down either question, and 61 columns cover the longest text.
    Harness answered;
    answered.Type("N");
    Tail(answered, c.From, 6);
    for (int row = 12; row <= 14; ++row)
      EXPECT_EQ(answered.Text(5, row, 61), std::string(61, ' ')) << c.Name << " row " << row;
  }
}

TEST(WriteFramingTail, LinesUpPromptLeavesTheCursorAtColumn32ThenAllIsBlank) {
  {
    Harness h;
    Dialog.ClearFirst = true;
    Encoder.RowNo = 26;
    ASSERT_EQ(DosTextCreate("TAIL.COL", Dialog.OutFile), 0);
    h.Type("Y");
    // Y is used up by the first question, so the run now waits for the number.
    ASSERT_TRUE(h.Run(WriteFramingTail).Waiting());
    EXPECT_EQ(h.Text(5, 12, 26), "Usually 1 is a Good Choice");
    EXPECT_EQ(h.Text(5, 13, 27), "How Many Lines Up ?? ===>> ");
    // The first question's third row must be blank already, since the number prompt rewrites only
    // rows 12 and 13.
    EXPECT_EQ(h.Text(5, 14, 18), std::string(18, ' '));
    // The prompt starts in column 5 and is 27 characters long, which puts the cursor in column 32.
    EXPECT_EQ(Console.CursorX, 32);
    EXPECT_EQ(Console.CursorY, 13);
  }

  Harness after;
  Dialog.ClearFirst = true;
  Encoder.RowNo = 26;
  ASSERT_EQ(DosTextCreate("TAIL.COL", Dialog.OutFile), 0);
  after.Type("Y7\r");
  ASSERT_EQ(after.Run(WriteFramingTail).How, Outcome::Kind::Returned);
  // The typed 7 stands behind the prompt in column 32 and must go too; the tail blanks columns 5
  // to 36 of that row.
  for (int row = 12; row <= 14; ++row) EXPECT_EQ(after.Text(5, row, 60), std::string(60, ' '));
}

TEST(WriteFramingTail, MalformedLinesUpNumberEndsWithError106) {
  Harness h;
  Dialog.ClearFirst = true;
  ASSERT_EQ(DosTextCreate("TAIL.COL", Dialog.OutFile), 0);
  h.Type("Y1x\r");
  Outcome out = h.Run(WriteFramingTail);
  EXPECT_TRUE(out.Ended(106)) << out.Code;
  // The reset escape went out before the question, and the end put the file
  // under its name as it stood.
  EXPECT_LT(Dialog.OutFile.Handle, 0);
  std::vector<std::uint8_t> file = h.ReadFile("TAIL.COL");
  EXPECT_EQ(std::string(file.begin(), file.end()), kReset);
}

// The reset escape is written before any question, so no key is needed. The place in the report is
// the name Append hands to WriteOutFile.
TEST(WriteFramingTail, FailedWriteEndsTheProgram) {
  Harness h;
  // A system without /dev/full has nothing to test here.
  if (DosTextCreate("/dev/full", Dialog.OutFile) != 0) GTEST_SKIP();
  Outcome out = h.Run(WriteFramingTail);
  EXPECT_TRUE(out.Ended(101)) << out.Code;
  EXPECT_EQ(out.Report, "Runtime error 101 at WriteFramingTail.\r\n");
}

}  // namespace
