// The progress line's text, its redraw rate, its clearing and the summary.
#include "cli/progress.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A clock that stands still until a test moves Now, and a record of what was written. The Progress
// from Make holds callbacks pointing at this object, so the Fake must stay in place and outlive
// it.
struct Fake {
  Progress::Clock::time_point Now{};
  std::string Written;
  std::vector<std::string> Writes;  // each call, as it came
  int Draws = 0;

  Progress Make(bool shown, int total) {
    return Progress(
        shown, total, 60,
        [this](std::string_view text) {
          Written += text;
          Writes.emplace_back(text);
          // A drawing starts with CR and the bar's bracket, an erasure with CR and an escape, so
          // erasures are not counted as drawings.
          if (text.substr(0, 2) == "\r[") ++Draws;
        },
        [this] { return Now; });
  }
};

TEST(Progress, TheBarsText) {
  // 5 * 20 / 20 fills five cells, and the rate is rounded to a whole number.
  EXPECT_EQ(Progress::BarText(5, 20, "art/WELCOME.BIN", 1234.4, 80),
            "[#####...............] 5/20 1234/s art/WELCOME.BIN");
  EXPECT_EQ(Progress::BarText(0, 3, "A.BIN", 0, 80), "[....................] 0/3 0/s A.BIN");
  EXPECT_EQ(Progress::BarText(3, 3, "A.BIN", 10, 80), "[####################] 3/3 10/s A.BIN");
  // 30 columns leave room for 29 characters. The text before the name already takes 31, so the cut
  // falls inside the rate and the name is gone.
  EXPECT_EQ(Progress::BarText(1, 2, "a-very-long-name.bin", 1, 30).size(), 29u)
      << "never as wide as the terminal, so it never wraps";
}

TEST(Progress, AtMostTenDrawingsASecondThenClearedAndTheSummary) {
  Fake fake;
  Progress progress = fake.Make(true, 1000);
  for (int i = 0; i < 1000; ++i) {
    progress.Begin("X" + std::to_string(i) + ".BIN");
    // Images begin at 0 to 999 ms, so the bar is drawn at 0, 100 and so on up to 900 ms: ten
    // drawings.
    fake.Now += 1ms;  // a second for the thousand images
    // Fails images 7, 107 and so on up to 907, ten of the thousand.
    progress.End(i % 100 != 7);
  }
  EXPECT_GE(fake.Draws, 9);
  EXPECT_LE(fake.Draws, 11);
  progress.Finish();
  EXPECT_EQ(progress.Converted(), 990);
  EXPECT_EQ(progress.Failed(), 10);
  const std::string end = "\r\x1b[K990 converted, 10 failed\n";
  ASSERT_GE(fake.Written.size(), end.size());
  EXPECT_EQ(fake.Written.substr(fake.Written.size() - end.size()), end);
}

TEST(Progress, TheReportsPicturesCountedOnTheBarAndInTheSummary) {
  EXPECT_EQ(Progress::BarText(2, 4, "A.ANS", 5, 80, 7),
            "[##########..........] 2/4 5/s 7 pictures A.ANS");
  EXPECT_EQ(Progress::BarText(1, 4, "A.ANS", 5, 80, 1),
            "[#####...............] 1/4 5/s 1 picture A.ANS");
  Fake fake;
  Progress progress = fake.Make(true, 2);
  progress.Begin("A.ANS");
  progress.Pictures(1);
  progress.End(true);
  // Without this second the next Begin would fall within the redraw interval and draw nothing. It
  // also makes the rate 1/s, one image done in one second.
  fake.Now += 1s;
  progress.Begin("B.ANS");
  EXPECT_NE(fake.Written.find("] 1/2 1/s 1 picture B.ANS"), std::string::npos) << fake.Written;
  // These come after the last drawing, so they show in the summary alone: 1 + 3 = 4.
  progress.Pictures(3);
  progress.End(true);
  progress.Finish();
  const std::string end = "\r\x1b[K2 converted, 0 failed, 4 pictures in the report\n";
  ASSERT_GE(fake.Written.size(), end.size());
  EXPECT_EQ(fake.Written.substr(fake.Written.size() - end.size()), end);
}

TEST(Progress, AFailureLineTakesTheBarsPlace) {
  Fake fake;
  Progress progress = fake.Make(true, 2);
  progress.Begin("A.BIN");
  progress.Report("veltrane: A.BIN: not found");
  // End changes the counts but writes nothing, so the text below stops at the failure line.
  progress.End(false);
  EXPECT_EQ(fake.Written,
            "\r[....................] 0/2 0/s A.BIN\x1b[K\r\x1b[Kveltrane: A.BIN: not found\n");
  // The bar's erasing and the line in one write, which no other process's
  // line can split.
  ASSERT_EQ(fake.Writes.size(), 2u);
  EXPECT_EQ(fake.Writes[1], "\r\x1b[Kveltrane: A.BIN: not found\n");
}

TEST(Progress, NotShownGivesOnlyTheFailureLines) {
  Fake fake;
  Progress progress = fake.Make(false, 3);
  for (const char* name : {"A.BIN", "B.BIN", "C.BIN"}) {
    progress.Begin(name);
    // Enough time for a redraw each round, so the silence comes from shown being false and not
    // from the redraw interval.
    fake.Now += 1s;
    progress.End(true);
  }
  progress.Report("veltrane: C.BIN: not found");
  progress.Finish();
  EXPECT_EQ(fake.Written, "veltrane: C.BIN: not found\n");
  EXPECT_EQ(fake.Writes.size(), 1u) << "one write a line";
}

TEST(Progress, ANameIsCutByCharactersNeverInsideOne) {
  // The bar before the name is 31 characters; each block is three bytes.
  const std::string blocks = "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88.BIN";
  const std::string head = "[....................] 0/1 0/s ";
  // 33 columns allow 32 characters: the 31 of the head and one block, whose three bytes count
  // once. The cut is made where the next character starts, so no sequence is split.
  EXPECT_EQ(Progress::BarText(0, 1, blocks, 0, 33), head + "\xE2\x96\x88");
  EXPECT_EQ(Progress::BarText(0, 1, blocks, 0, 34), head + "\xE2\x96\x88\xE2\x96\x88");
  EXPECT_EQ(Progress::BarText(0, 1, blocks, 0, 80), head + blocks);
}

TEST(Progress, AVerdictElsewhereClearsTheBarFirst) {
  Fake fake;
  Progress progress = fake.Make(true, 2);
  progress.Begin("A.BIN");
  std::string elsewhere;
  progress.Aside([&] {
    // Copied inside the callback, to prove that the erasure was written before it ran.
    elsewhere = fake.Written;
    fake.Written += "<verdict>";
  });
  EXPECT_EQ(elsewhere, "\r[....................] 0/2 0/s A.BIN\x1b[K\r\x1b[K");
  progress.End(true);
  fake.Now += 1s;
  // Aside left no bar on the screen, so the new drawing follows the verdict with no erasure
  // between them.
  progress.Begin("B.BIN");
  EXPECT_EQ(fake.Written.substr(fake.Written.find("<verdict>")),
            "<verdict>\r[##########..........] 1/2 1/s B.BIN\x1b[K");
}

// Interrupted: the bar cleared and the summary said, even when no bar was shown.
TEST(Progress, AnInterruptedRunSaysSo) {
  for (bool shown : {true, false}) {
    Fake fake;
    Progress progress = fake.Make(shown, 5);
    progress.Begin("A.BIN");
    progress.End(true);
    progress.Begin("B.BIN");
    progress.End(false);
    // Begun but not ended, so C.BIN counts neither as converted nor as failed.
    progress.Begin("C.BIN");
    progress.Interrupted();
    const std::string end =
        std::string(shown ? "\r\x1b[K" : "") + "1 converted, 1 failed, interrupted\n";
    // The shown run also has the drawing for A.BIN in front, hence a comparison of the end alone;
    // the hidden run must match in full.
    EXPECT_TRUE(fake.Written.ends_with(end)) << fake.Written;
    if (!shown) {
      EXPECT_EQ(fake.Written, end);
    }
  }
}

TEST(Progress, TheSummaryCountsUnchangedInputsApart) {
  Fake fake;
  Progress progress = fake.Make(true, 4);
  // One converted, two unchanged and one failed: an unchanged image is not counted among the
  // converted.
  for (const auto& [converted, unchanged] :
       {std::pair{true, false}, {true, true}, {true, true}, {false, false}}) {
    progress.Begin("X.BIN");
    progress.End(converted, unchanged);
  }
  progress.Finish();
  EXPECT_EQ(progress.Unchanged(), 2);
  const std::string end = "\r\x1b[K1 converted, 2 unchanged, 1 failed\n";
  ASSERT_GE(fake.Written.size(), end.size());
  EXPECT_EQ(fake.Written.substr(fake.Written.size() - end.size()), end);
}

}  // namespace
