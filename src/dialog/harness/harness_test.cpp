// The fixtures themselves: a new harness starts from a clean machine whatever
// the test before it left behind, and two fixtures are never alive at once.
#include "dialog/harness/harness.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/conversion_state.hpp"
#include "dialog/image_intake.hpp"
#include "encoder/encoder_state.hpp"
#include "graphics/graphics_state.hpp"
#include "platform/pc/keyboard.hpp"
#include "platform/pc/video_memory.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"

namespace {

// Leaves something behind in every layer, as a test that stops in the middle of a stage does.
void Dirty(Harness& h) {
  // A redirected line longer than the line buffer, read only in part: the
  // next re-opening is to drop the rest of it.
  h.Pc.RedirectStdIn(std::string(300, 'x') + "\r\n");
  char text[14];
  StdInReadChars(text, 14);
  StdInReopen();
  h.Pc.PressExtended(59);
  KeyboardRead();  // the scan code stays queued
  Video.Colour[0] = 'Z';
  Console.TextAttr = 0x4E;
  Dialog.InName = "OLD.BIN";
  ASSERT_EQ(DosTextCreate("LEFT.COL", Dialog.OutFile), 0);
  Encoder.FileLines = 9;
  Encoder.Sink = nullptr;
  Graphics.Substitution[200] = 'q';
}

TEST(Harness, EveryLayerStartsCleanAfterATestThatLeftStateBehind) {
  {
    Harness dirty;
    Dirty(dirty);
  }
  Harness h;
  EXPECT_EQ(Video.Colour[0], ' ');
  EXPECT_EQ(Console.TextAttr, 0x07);
  EXPECT_EQ(Dialog.InName, "");
  EXPECT_LT(Dialog.OutFile.Handle, 0);
  EXPECT_EQ(Encoder.FileLines, 0);
  EXPECT_TRUE(static_cast<bool>(Encoder.Sink));
  EXPECT_EQ(Graphics.Substitution[200], 0);
  // The queued scan code is gone: the next key read is the next key pressed.
  h.Type("k");
  EXPECT_EQ(KeyboardRead(), 'k');
}

// The image's name from redirected input, right after a test whose long line
// was only partly read: the first line is this test's own.
TEST(Harness, ARedirectedLineLeftOpenByATestIsNotDroppedInTheNext) {
  {
    Harness dirty;
    Dirty(dirty);
  }
  Harness h;
  h.WriteFile("NAME.BIN", std::vector<std::uint8_t>(4000, 7));
  h.Pc.RedirectStdIn("NAME.BIN\r\n");
  ASSERT_TRUE(h.Run([] { AskScreenImage(); }).Waiting());
  EXPECT_EQ(Dialog.InName, "NAME.BIN");
}

TEST(HarnessDeathTest, ASecondFixtureWhileOneIsAliveEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Harness first;
        Harness second;
      },
      "a second fixture while one is alive");
}

}  // namespace
