// The verify line's notes beyond the models' verdicts: what a host's reader
// takes otherwise than the picture meant, and where iCE cells still blink.
#include "report/model_outputs.hpp"

#include <gtest/gtest.h>

#include <string>

#include "encoder/core/code_writers.hpp"
#include "encoder/core/host_codes.hpp"
#include "encoder/core/scrolling_colour.hpp"

namespace {

// Cells alternate character and attribute, so character i lands at 2i and its attribute at 2i+1.
// attrs must be at least as long as chars, since only the length of chars ends the loop.
Picture Row(std::string_view chars, std::string_view attrs) {
  Picture picture = BlankPicture(1);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    picture.Cells[i * 2] = static_cast<std::uint8_t>(chars[i]);
    picture.Cells[i * 2 + 1] = static_cast<std::uint8_t>(attrs[i]);
  }
  return picture;
}

// One active line matches the single row that Row builds.
ColourAnswers OneRow() {
  ColourAnswers answers;
  answers.ActiveLines = 1;
  answers.ClearFirst = true;
  return answers;
}

TEST(VerifyNotes, PcBoardNamesTheCellsItCannotWriteAsTheyAre) {
  // The length is passed because the attributes begin with a zero byte, which would otherwise end
  // the string at once.
  const Picture picture = Row("AB C", std::string("\x00\xFF\x00\x1E", 4));
  const std::string file = PcBoardCodeBytes(picture, OneRow());
  const VerifyReport report = VerifyPictureFile("P.PCB", file, picture, 1, HostFormat::PcBoard);
  // A in black on black shows as little as the blank written for it; B
  // loses its blink.
  EXPECT_TRUE(report.Line.starts_with("P.PCB: DOS console: 1 cell differs at 2,1; "))
      << report.Line;
  EXPECT_TRUE(
      report.Line.ends_with("; PCBoard reads @XFF as restore colour: 1 cell of attribute "
                            "FFh written as 7Fh, without blink"))
      << report.Line;
}

TEST(VerifyNotes, FormFeedInAHostFileClearsABbsTerminal) {
  // The literal is split after \x0C because a hex escape takes every hex digit that follows, and C
  // and D are hex digits.
  const Picture picture =
      Row("AB\x0C"
          "CD",
          "\x07\x07\x07\x07\x07");
  const std::string file = PipeCodeBytes(picture, OneRow());
  const VerifyReport report = VerifyPictureFile("P.PIP", file, picture, 1, HostFormat::Pipe);
  // The form feed leaves the DOS console's verdict exact, so only the BBS terminal gets one of its
  // own.
  EXPECT_TRUE(report.DosExact) << report.Line;
  EXPECT_NE(report.Line.find("BBS terminal: "), std::string::npos) << report.Line;
  EXPECT_NE(report.Line.find("; 1 cell of 0Ch or 1Bh acts on a BBS terminal through the host"),
            std::string::npos)
      << report.Line;
}

TEST(VerifyNotes, IceCellsBlinkWhereTheSwitchesAreUnknown) {
  // 9Fh is bit 7, background 1 and foreground 15. With Ice set, bit 7 means a bright background
  // instead of blink.
  Picture picture = Row("AB", "\x9F\x9F");
  picture.Ice = true;
  // ANSI has the same cell as 5 (blink) with 44 (blue), 1 and 37, so a terminal that ignores the
  // iCE switch blinks it.
  const std::string file = std::string(kIceColoursOn) + "\x1b[2J\x1b[H\x1b[0;1;5;44;37mAB\x1b[0m";
  const VerifyReport report = VerifyPictureFile("I.COL", file, picture, 1);
  EXPECT_TRUE(
      report.Line.ends_with("; the DOS console, xterm and xterm.js show 2 iCE cells "
                            "blinking, not on a bright background"))
      << report.Line;
  // Without blink off, SyncTERM blinks them too.
  const VerifyReport bright =
      VerifyPictureFile("I.COL", "\x1b[?33h\x1b[0;1;5;44;37mAB\x1b[0m", picture, 1);
  EXPECT_TRUE(
      bright.Line.ends_with("; the DOS console, the BBS terminal, xterm and xterm.js show "
                            "2 iCE cells blinking, not on a bright background"))
      << bright.Line;
}

}  // namespace
