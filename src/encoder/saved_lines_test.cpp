// The cursor prefixes of the unpositioned form's stored lines.
#include "encoder/core/saved_lines.hpp"

#include <gtest/gtest.h>

#include "encoder/encoder_fixture.hpp"
#include "encoder/encoder_test_util.hpp"

namespace {

using encoder_test::CapturedLines;
using encoder_test::CapturedPlace;
using encoder_test::CaptureOutput;
using encoder_test::Esc;

// Returns the cursor to the position last saved with ESC [s, undoing the move that the CR LF after
// the line before made.
const std::string kRestore = Esc("[u");
// Moves one row up and keeps the column, which makes up for a scroll.
const std::string kUp = Esc("[A");

struct Flags {
  // False means the line stopped inside a row, so the next one must restore the cursor to carry on
  // there.
  bool EndsAtRowEnd;
  bool RowCrossed;
};

// Stores the lines "line 1", "line 2", ... with the flags and writes them.
std::vector<std::string> Written(std::initializer_list<Flags> flags) {
  // Entries count from 1 in both LineFlags and LineTable; entry 0 is left alone.
  EncoderRun run;
  int i = 0;
  for (Flags f : flags) {
    ++i;
    run.LineFlags[i] = {f.EndsAtRowEnd, f.RowCrossed};
    Encoder.LineTable[i] = "line " + std::to_string(i);
  }
  // SavedIndex is one past the last stored line: three lines leave it at 4.
  run.SavedIndex = i + 1;
  // Must come before the write: it empties the lines of an earlier call and swaps the sink, so
  // nothing goes to OutFile.
  CaptureOutput();
  WriteSavedLines(run, Encoder);
  return CapturedLines();
}

// Two independent rules make the prefix. Restore appears when the line before did not end at a row
// end. Up appears when the line before crossed a row, unless this line ends at a row end without
// crossing one. So {false, true} followed by {true, false} gives restore alone, and {true, true}
// followed by the same line gives nothing.
TEST(WriteSavedLines, PrefixFromThePredecessorsFlagsAndTheLinesOwn) {
  // Line 3 after line 2, so that the first line's special case stays out.
  struct Case {
    Flags Before;
    Flags Line;
    std::string Prefix;
  } kCases[] = {
      {{false, true}, {false, true}, kRestore + kUp},
      {{false, true}, {false, false}, kRestore + kUp},
      {{false, true}, {true, true}, kRestore + kUp},
      {{false, true}, {true, false}, kRestore},
      {{false, false}, {false, false}, kRestore},
      {{false, false}, {true, true}, kRestore},
      {{false, false}, {true, false}, kRestore},
      {{true, true}, {false, true}, kUp},
      {{true, true}, {false, false}, kUp},
      {{true, true}, {true, true}, kUp},
      {{true, true}, {true, false}, ""},
      {{true, false}, {false, true}, ""},
      {{true, false}, {true, false}, ""},
  };
  for (const Case& c : kCases) {
    EncoderFixture h;
    std::vector<std::string> lines = Written({{true, true}, c.Before, c.Line});
    // Stops the test here on a wrong count, since lines[2] is read next.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], c.Prefix + "line 3")
        << "before (" << c.Before.EndsAtRowEnd << "," << c.Before.RowCrossed << ") line ("
        << c.Line.EndsAtRowEnd << "," << c.Line.RowCrossed << ")";
    EXPECT_EQ(Encoder.LineTable[3].View(), lines[2]);  // the entry holds the line as written
  }
}

TEST(WriteSavedLines, SecondLineAlwaysStepsBackUpFromTheBottomRow) {
  // The first line starts on row 25, so its CR LF scrolls even when it
  // completed no row: the second line is placed as after a crossed row.
  struct Case {
    Flags First;
    Flags Second;
    std::string Prefix;
  } kCases[] = {
      {{false, false}, {false, false}, kRestore + kUp},
      {{false, false}, {true, true}, kRestore + kUp},
      {{false, true}, {false, true}, kRestore + kUp},
      {{true, true}, {false, true}, kUp},
      {{true, true}, {true, false}, ""},
  };
  for (const Case& c : kCases) {
    EncoderFixture h;
    std::vector<std::string> lines = Written({c.First, c.Second});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "line 1");
    EXPECT_EQ(lines[1], c.Prefix + "line 2")
        << "first (" << c.First.EndsAtRowEnd << "," << c.First.RowCrossed << ")";
  }
}

TEST(WriteSavedLines, OneLineIsWrittenAsStored) {
  EncoderFixture h;
  EXPECT_EQ(Written({{false, false}}), std::vector<std::string>{"line 1"});
  // The place handed to the sink is the name a run-time error report would give.
  EXPECT_EQ(CapturedPlace(), "WriteSavedLines");
}

TEST(WriteSavedLines, WritesToTheOutputFileWithLineEnds) {
  EncoderFixture h;
  ASSERT_EQ(DosTextCreate("OUT.COL", Dialog.OutFile), 0);
  EncoderRun run;
  run.LineFlags[1] = {false, true};
  run.LineFlags[2] = {true, true};
  run.LineFlags[3] = {true, false};
  Encoder.LineTable[1] = "a";
  Encoder.LineTable[2] = "b";
  Encoder.LineTable[3] = "c";
  run.SavedIndex = 4;
  WriteSavedLines(run, Encoder);
  ASSERT_EQ(DosTextClose(Dialog.OutFile), 0);
  std::vector<std::uint8_t> file = h.ReadFile("OUT.COL");
  EXPECT_EQ(std::string(file.begin(), file.end()), "a\r\n" + kRestore + kUp + "b\r\nc\r\n");
}

}  // namespace
