// What a frame must redraw: from what the terminal shows now and the video
// page to show next, the cells to send (only those that changed), and when
// the whole screen is cleared first, blanked, or given the size notice.
// A value and a function, so tests give it frames and read the plan.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc/video_memory.hpp"

using VideoPage = std::array<std::uint8_t, kVideoPageBytes>;

/// What the terminal shows, as far as the next frame needs to know.
struct ShownFrame {
  VideoPage Cells{};
  bool Valid = false;     // false forces a full redraw
  bool TooSmall = false;  // the size notice is shown
  bool Blank = false;     // the display was off when drawn
};

struct FramePlan {
  enum class Show {
    Nothing,  // the notice stands already
    Notice,   // the terminal is too small: the notice instead of the page
    Blank,    // the display is off: an empty screen, no cursor
    Cells,    // the page, with the cursor
  };
  Show What = Show::Nothing;
  bool Erase = false;      // clear the screen before drawing
  std::vector<int> Cells;  // the cells to draw (0-1999, row by row)
  ShownFrame After;        // what the terminal shows once drawn
};

/// The plan for showing next over shown; fits is false when the terminal is
/// smaller than 80 x 25.
FramePlan PlanFrame(const ShownFrame& shown, const VideoPage& next, bool displayOn, bool fits);
