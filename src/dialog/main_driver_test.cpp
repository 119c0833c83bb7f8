// The title screen and the frame of the conversion loop.
#include "dialog/main_driver.hpp"

#include <gtest/gtest.h>

#include "screen/console.hpp"
#include "testing/harness.hpp"

namespace {

TEST(TitleScreen, FourLinesInLightGreyFromColumnTen) {
  Harness h;
  Outcome out = h.Run(ShowTitleScreen);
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
    EXPECT_EQ(h.Char(9, line.Row), ' ');
  }
  // The cursor waits after the last text, in the window (10,5)-(80,25).
  EXPECT_EQ(Console.CursorX, 10 + 46);
  EXPECT_EQ(Console.CursorY, 11);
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
