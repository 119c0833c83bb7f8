// A colour file (or an .ANS file that keeps to the same escapes) back to a
// screen image: the screen the DOS console shows after it.
#pragma once

#include <cstdint>
#include <span>

#include "common/host_format.hpp"
#include "common/screen_image.hpp"

struct DecodedScreen {
  ScreenImage Image{};
  int UnknownSequences = 0;  // escapes and SGR codes the console skipped
};

/// The DOS console's screen after the bytes (a host format's codes read by
/// its host first); a file that draws more than 25 rows keeps its last 25,
/// as the console scrolls them.
DecodedScreen Decode(std::span<const std::uint8_t> bytes, HostFormat format = HostFormat::Ansi);
