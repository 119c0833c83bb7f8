// The frame diff: only changed cells are sent, and a full redraw follows
// whatever left the screen in doubt (the first frame, the size notice, a
// blanked display).
#include "platform/terminal/frame_diff.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using Show = FramePlan::Show;

// A page holds two bytes a cell, the character at the even offset and its attribute after it.
VideoPage PageOf(std::uint8_t ch, std::uint8_t attr) {
  VideoPage page{};
  for (std::size_t i = 0; i < page.size(); i += 2) {
    page[i] = ch;
    page[i + 1] = attr;
  }
  return page;
}

std::vector<int> EveryCell() {
  std::vector<int> cells(2000);
  std::iota(cells.begin(), cells.end(), 0);
  return cells;
}

// Shows the page on a terminal that showed nothing yet, as at the start.
ShownFrame Shown(const VideoPage& page) {
  // A default ShownFrame is not Valid, so the plan is a full redraw and its After holds the whole
  // page.
  return PlanFrame(ShownFrame{}, page, true, true).After;
}

TEST(FrameDiff, TheFirstFrameDrawsEveryCell) {
  FramePlan plan = PlanFrame(ShownFrame{}, PageOf('A', 0x07), true, true);
  EXPECT_EQ(plan.What, Show::Cells);
  EXPECT_FALSE(plan.Erase);
  EXPECT_EQ(plan.Cells, EveryCell());
  EXPECT_TRUE(plan.After.Valid);
  EXPECT_EQ(plan.After.Cells, PageOf('A', 0x07));
}

TEST(FrameDiff, OnlyChangedCellsAreDrawn) {
  const VideoPage page = PageOf(' ', 0x07);
  struct Case {
    const char* What;
    // Cell n has its character at 2n and its attribute at 2n + 1: 2 * 81 is row 1, column 1, and 2
    // * 1999 + 1 is the page's last byte.
    std::size_t Byte;  // the byte of the page that changes
    std::vector<int> Cells;
  } cases[] = {
      {"nothing changed", 0, {}},
      {"a character", 2 * 81, {81}},
      {"an attribute only", 2 * 1999 + 1, {1999}},
      {"the first cell", 0, {0}},
  };
  for (const Case& c : cases) {
    VideoPage next = page;
    // Flipping one bit is sure to change the byte (07h becomes 47h). An empty list means the page
    // stays as it is, and Byte is not used.
    if (!c.Cells.empty()) next[c.Byte] ^= 0x40;
    FramePlan plan = PlanFrame(Shown(page), next, true, true);
    EXPECT_EQ(plan.What, Show::Cells) << c.What;
    EXPECT_FALSE(plan.Erase) << c.What;
    EXPECT_EQ(plan.Cells, c.Cells) << c.What;
    EXPECT_EQ(plan.After.Cells, next) << c.What;
  }
}

TEST(FrameDiff, TheNoticeIsDrawnOnceThenTheWholePageAfterIt) {
  const VideoPage page = PageOf('x', 0x1E);
  // The same page is passed throughout, so the full redraw at the end can come only from the
  // notice having cleared Valid, not from a changed cell.
  FramePlan small = PlanFrame(Shown(page), page, true, false);
  EXPECT_EQ(small.What, Show::Notice);
  EXPECT_TRUE(small.Cells.empty());
  EXPECT_TRUE(small.After.TooSmall);
  // Each plan starts from the After of the one before, which carries TooSmall along.
  FramePlan again = PlanFrame(small.After, page, true, false);
  EXPECT_EQ(again.What, Show::Nothing) << "the notice stands; nothing is sent";
  FramePlan back = PlanFrame(again.After, page, true, true);
  EXPECT_EQ(back.What, Show::Cells);
  EXPECT_TRUE(back.Erase) << "the notice's text goes";
  EXPECT_EQ(back.Cells, EveryCell()) << "the page that was there before is redrawn whole";
  EXPECT_FALSE(back.After.TooSmall);
}

TEST(FrameDiff, ABlankedDisplayIsErasedOnceAndRedrawnWholeWhenOn) {
  const VideoPage page = PageOf('#', 0x4F);
  FramePlan off = PlanFrame(Shown(page), page, false, true);
  EXPECT_EQ(off.What, Show::Blank);
  EXPECT_TRUE(off.Erase);
  EXPECT_TRUE(off.Cells.empty());
  // Another page is passed while the display is off: its contents must neither cause an erase nor
  // be stored as shown.
  FramePlan stillOff = PlanFrame(off.After, PageOf('?', 0x07), false, true);
  EXPECT_EQ(stillOff.What, Show::Blank);
  EXPECT_FALSE(stillOff.Erase) << "already blank";
  // After.Cells still equals this page from before the blanking, so a plain comparison would draw
  // nothing; the Blank flag forces every cell.
  FramePlan on = PlanFrame(stillOff.After, page, true, true);
  EXPECT_EQ(on.What, Show::Cells);
  EXPECT_EQ(on.Cells, EveryCell()) << "unchanged cells too: the screen was blank";
  // Here the display goes off while the notice stands, so the erase is due although the screen was
  // not blank before.
  FramePlan offWhileSmall =
      PlanFrame(PlanFrame(Shown(page), page, true, false).After, page, false, true);
  EXPECT_EQ(offWhileSmall.What, Show::Blank);
  EXPECT_TRUE(offWhileSmall.Erase) << "the notice's text goes";
}

}  // namespace
