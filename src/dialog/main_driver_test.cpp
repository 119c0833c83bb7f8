// The title screen and the frame of the conversion loop.
#include "dialog/main_driver.hpp"

#include <gtest/gtest.h>

#include "common/conversion_state.hpp"
#include "dialog/harness/harness.hpp"
#include "screen/console.hpp"

namespace {

TEST(TitleScreen, FourLinesInLightGreyFromColumnTen) {
  Harness h;
  Outcome out = h.Run(ShowTitleScreen);
  // No key is queued, so the run stops inside WaitKey and the finished screen can be read.
  ASSERT_TRUE(out.Waiting());
  struct Line {
    int Row;
    const char* Text;
  } lines[] = {
      {5, "VELTRANE Conversion Program, Version 1.14, for ZK-Relaynet"},
      {7, "      an effort to help get those ANSI files easily !!"},
      {9, "  Hope This Helps with those cantankerous ANSI files !!"},
      {11, "             Press Any Key to Continue ...... "},
  };
  for (const Line& line : lines) {
    std::string text(line.Text);
    EXPECT_EQ(h.Text(10, line.Row, static_cast<int>(text.size())), text) << h.Screen();
    EXPECT_EQ(h.Attr(10, line.Row), 0x07);
    // Column 9 lies just left of the window, so a blank here shows that no line starts too early.
    EXPECT_EQ(h.Char(9, line.Row), ' ');
  }
  // The cursor waits after the last text, in the window (10,5)-(80,25).
  EXPECT_EQ(Console.CursorX, 10 + 46);
  EXPECT_EQ(Console.CursorY, 11);
  // The same spot counted from the window's corner: 56 - 10 + 1 = 47 and 11 - 5 + 1 = 7.
  EXPECT_EQ(CursorColumn(), 47);
  EXPECT_EQ(CursorRow(), 7);
}

TEST(TitleScreen, AnyKeyLeadsOn) {
  for (std::uint8_t key : {std::uint8_t{'x'}, std::uint8_t{13}, std::uint8_t{27}}) {
    Harness h;
    h.Pc.PressKey(key);
    EXPECT_EQ(h.Run(ShowTitleScreen).How, Outcome::Kind::Returned);
  }
  Harness h;
  h.Pc.PressExtended(59);  // F1: 0 first, and the scan code stays queued
  EXPECT_EQ(h.Run(ShowTitleScreen).How, Outcome::Kind::Returned);
}

}  // namespace

namespace {

class Finish : public ::testing::Test {
 protected:
  // Does the work of the earlier stages: FinishConversion needs a started console and an open
  // output file, as it treats a failed close as fatal.
  void SetUp() override {
    StartConsole();
    ASSERT_EQ(DosTextCreate("OUT.COL", Dialog.OutFile), 0);
  }
  Harness h;
};

TEST_F(Finish, AsksInWhiteAtRowEighteenAndYGoesOn) {
  // KeyChoice drops the x and accepts the y, which makes the two keys counted at the end.
  h.Type("xy");
  Outcome out = h.Run(FinishConversion);
  EXPECT_EQ(out.How, Outcome::Kind::Returned);
  EXPECT_EQ(h.Text(20, 18, 48), "Finished ! Another Conversion ? Press Y or N ...");
  EXPECT_EQ(h.Attr(20, 18), 0x0F);
  EXPECT_EQ(Dialog.OutFile.Handle, -1) << "the output file is closed";
  EXPECT_EQ(h.Pc.KeysRead, 2);
}

TEST_F(Finish, NEndsOnAClearedWhiteOnBlackScreen) {
  for (const char* keys : {"N", "q\rn"}) {
    // The previous case closed the file and cleared the screen, so each case prepares both anew.
    SetUp();
    h.Type(keys);
    Outcome out = h.Run(FinishConversion);
    EXPECT_TRUE(out.Ended(0)) << keys;
    EXPECT_EQ(h.Row(18), std::string(80, ' '));
    // The question set the foreground to white and nothing resets it, so the clearing leaves 0x0F
    // in the cells.
    EXPECT_EQ(h.Attr(1, 1), 0x0F);
    EXPECT_EQ(h.Attr(80, 25), 0x0F);
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);
  }
}

TEST_F(Finish, AnOutputFileThatCannotBeClosedIsFatal) {
  // Closed ahead of time, so that FinishConversion's own close fails with 103.
  DosTextClose(Dialog.OutFile);
  Outcome out = h.Run(FinishConversion);
  EXPECT_TRUE(out.Ended(103));
  EXPECT_EQ(out.Report, "Runtime error 103 at FinishConversion.\r\n");
}

}  // namespace
