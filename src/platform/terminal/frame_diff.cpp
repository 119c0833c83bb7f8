// The frame diff: which cells of the next page differ from what the
// terminal shows, and when nothing short of a full redraw will do.
#include "platform/terminal/frame_diff.hpp"

FramePlan PlanFrame(const ShownFrame& shown, const VideoPage& next, bool displayOn, bool fits) {
  FramePlan plan;
  plan.After = shown;
  if (!fits) {
    plan.What = shown.TooSmall ? FramePlan::Show::Nothing : FramePlan::Show::Notice;
    plan.After.TooSmall = true;
    plan.After.Valid = false;
    return plan;
  }
  // Coming back from the notice, its text goes first.
  plan.Erase = shown.TooSmall;
  plan.After.TooSmall = false;
  if (!displayOn) {
    plan.What = FramePlan::Show::Blank;
    if (!shown.Blank || !shown.Valid) {
      plan.Erase = true;
      plan.After.Blank = true;
      plan.After.Valid = true;
    }
    return plan;
  }
  plan.What = FramePlan::Show::Cells;
  bool full = !shown.Valid || shown.Blank;
  for (std::size_t i = 0; i < next.size(); i += 2) {
    if (!full && next[i] == shown.Cells[i] && next[i + 1] == shown.Cells[i + 1]) continue;
    plan.Cells.push_back(static_cast<int>(i / 2));
  }
  plan.After.Cells = next;
  plan.After.Valid = true;
  plan.After.Blank = false;
  return plan;
}
