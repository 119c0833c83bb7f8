// Line input: the integer and string reads over redirected input and over
// the terminal's line editor.
#include "screen/std_in.hpp"

#include <gtest/gtest.h>

#include "screen/console.hpp"
#include "screen/screen_fixture.hpp"

namespace {

// Reads integers until the input ends; a malformed number ends the run.
struct IntCase {
  std::string_view Input;
  std::vector<int> Values;  // as read, in order
  bool Malformed;           // the read after these values fails with error 106
};

TEST(StdInReadInt, ParsesSkipsAndWrapsAsTheDialogNeeds) {
  IntCase cases[] = {
      {"18\r\n", {18}, false},
      {"   7\r\n", {7}, false},
      {"\r\n\r\n  \t\r\n5\r\n", {5}, false},  // empty and blank lines are passed over
      {"130 0\r\n", {130, 0}, false},         // the rest of a line stays for the next read
      {"+12 -3\r\n", {12, -3}, false},
      {"$1F $ff -$10\r\n", {31, 255, -16}, false},
      {"65535 65536 40000\r\n", {-1, 0, -25536}, false},  // 16 bits kept
      {"32767 -32768\r\n", {32767, -32768}, false},
      {"12abc\r\n", {}, true},
      {"abc\r\n", {}, true},
      {"+\r\n", {}, true},
      {"$\r\n", {}, true},
      {"$G1\r\n", {}, true},
      {"1.5\r\n", {}, true},
      {"4 x\r\n", {4}, true},
      {"9\n", {9}, false},  // a bare LF ends a line too
  };
  for (const IntCase& c : cases) {
    ScreenFixture h;
    h.Pc.RedirectStdIn(c.Input);
    StdInReopen();
    std::vector<int> got;
    Outcome out = h.Run([&] {
      for (std::size_t i = 0; i < c.Values.size() + 1; ++i) got.push_back(StdInReadInt());
    });
    std::vector<int> expected = c.Values;
    if (c.Malformed) {
      EXPECT_TRUE(out.Ended(106)) << c.Input;
      EXPECT_EQ(out.Report, "Runtime error 106 at StdIn.\r\n");
    } else {
      expected.push_back(0);  // then the end of input gives 0
    }
    EXPECT_EQ(got, expected) << c.Input;
  }
}

TEST(StdInReadString, TakesAtMostTheLimitAndLeavesTheRestOfTheLine) {
  ScreenFixture h;
  h.Pc.RedirectStdIn("ABCDEFGHIJKLMNOPQR 42\r\nnext\r\n");
  StdInReopen();
  FixedString<14> name;
  StdInReadString(name);
  EXPECT_EQ(name.View(), "ABCDEFGHIJKLMN");
  StdInReadString(name);
  EXPECT_EQ(name.View(), "OPQR 42");
}

TEST(StdInReadString, RestOfLineFeedsTheNextReadUnlessReopened) {
  ScreenFixture h;
  h.Pc.RedirectStdIn("ABCDEFGHIJKLMN 18\r\nSECOND\r\n");
  StdInReopen();
  FixedString<14> name;
  StdInReadString(name);
  EXPECT_EQ(StdInReadInt(), 18);
  StdInReopen();  // the line end of the first line is dropped with the rest
  StdInReadString(name);
  EXPECT_EQ(name.View(), "SECOND");
}

TEST(StdInReadString, ReopenDropsTheWholeRestOfALongLine) {
  // Redirected lines longer than the line buffer come in pieces; re-opening
  // drops every piece of the current line, not the buffered one only.
  for (std::size_t length : {255u, 256u, 257u, 300u, 1000u}) {
    ScreenFixture h;
    h.Pc.RedirectStdIn(std::string(length, 'X') + "\r\nSECOND\r\nTHIRD\r\n");
    StdInReopen();
    FixedString<14> name;
    StdInReadString(name);
    EXPECT_EQ(name.View(), "XXXXXXXXXXXXXX") << length;
    StdInReopen();
    StdInReopen();  // as the head of a conversion and the name prompt both do
    StdInReadString(name);
    EXPECT_EQ(name.View(), "SECOND") << length;
    StdInReopen();
    StdInReadString(name);
    EXPECT_EQ(name.View(), "THIRD") << length;
  }
}

TEST(StdInReadString, LineEndsAndTheEndOfInput) {
  struct Case {
    std::string_view Input;
    std::string_view First;
  } cases[] = {
      {"\r\n", ""},
      {"", ""},
      {"  name with blanks \r\n", "  name with blan"},
      {"a\x1a"
       "b\r\n",
       "a"},               // Ctrl-Z ends redirected input
      {"x.bin", "x.bin"},  // the last line may lack its line end
  };
  for (const Case& c : cases) {
    ScreenFixture h;
    h.Pc.RedirectStdIn(c.Input);
    StdInReopen();
    FixedString<16> text;
    StdInReadString(text);
    EXPECT_EQ(text.View(), c.First) << c.Input;
  }
  ScreenFixture h;
  h.Pc.RedirectStdIn(
      "a\x1a"
      "5\r\n");
  StdInReopen();
  FixedString<4> text;
  StdInReadString(text);
  EXPECT_EQ(StdInReadInt(), 0) << "nothing after Ctrl-Z is read";
}

TEST(StdInTerminal, TypedLineIsEchoedAtTheCursorAndEditable) {
  ScreenFixture h;
  StartConsole();
  SetForeground(14);
  MoveCursor(47, 3);
  h.Type("SCX");
  h.Pc.PressKey(8);        // Backspace
  h.Pc.PressExtended(75);  // an arrow key is not text
  h.TypeLine("REEN.BIN");
  StdInReopen();
  FixedString<14> name;
  h.Run([&] { StdInReadString(name); });
  EXPECT_EQ(name.View(), "SCREEN.BIN");
  EXPECT_EQ(h.Text(47, 3, 11), "SCREEN.BIN ");
  EXPECT_EQ(h.Attr(47, 3), 0x0E);
  // Enter echoes CR LF: the cursor goes to column 1 of the next row.
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 4);
}

TEST(StdInTerminal, EndOfInputKeysOnAnEmptyLineOnly) {
  for (std::uint8_t key : {std::uint8_t{4}, std::uint8_t{26}}) {
    ScreenFixture h;
    StartConsole();
    h.Pc.PressKey(key);
    StdInReopen();
    FixedString<14> name;
    std::int16_t number = -1;
    h.Run([&] {
      StdInReadString(name);
      number = StdInReadInt();
    });
    EXPECT_TRUE(name.Empty());
    EXPECT_EQ(number, 0);
  }
  ScreenFixture h;
  StartConsole();
  h.Type("12");
  h.Pc.PressKey(4);  // not at the start of the line: ignored
  h.TypeLine("3");
  StdInReopen();
  std::int16_t number = 0;
  h.Run([&] { number = StdInReadInt(); });
  EXPECT_EQ(number, 123);
}

TEST(StdInTerminal, NumberPromptWaitsForALineWithDigits) {
  ScreenFixture h;
  StartConsole();
  h.TypeLine("");
  h.TypeLine("   ");
  h.TypeLine("25");
  StdInReopen();
  std::int16_t number = 0;
  EXPECT_EQ(h.Run([&] { number = StdInReadInt(); }).How, Outcome::Kind::Returned);
  EXPECT_EQ(number, 25);
  EXPECT_EQ(CursorRow(), 4);
}

TEST(StdInTerminal, ScanCodeLeftByAKeyQuestionIsNotTyping) {
  ScreenFixture h;
  StartConsole();
  h.Pc.PressExtended(72);  // Up arrow at a key question: it reads the 0 only
  h.TypeLine("5");
  StdInReopen();
  std::int16_t number = 0;
  EXPECT_EQ(h.Run([&] {
               EXPECT_EQ(WaitKey(), 0);
               number = StdInReadInt();
             }).How,
            Outcome::Kind::Returned);
  EXPECT_EQ(number, 5);
  EXPECT_EQ(h.Char(1, 1), '5');
}

TEST(StdInClose, ReadingAfterCloseIsARunTimeError) {
  ScreenFixture h;
  h.Pc.RedirectStdIn("5\r\n");
  StdInClose();
  Outcome out = h.Run([] { StdInReadInt(); });
  EXPECT_TRUE(out.Ended(104));
}

}  // namespace
