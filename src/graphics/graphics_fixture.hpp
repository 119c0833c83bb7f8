// The headless PC for the graphics layer's tests: the common, screen and
// graphics layers' state reset, and nothing above them linked.
#pragma once

#include <cstdint>

#include "common/conversion_state.hpp"
#include "graphics/graphics_state.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"
#include "testing/pc_fixture.hpp"

class GraphicsFixture : public PcFixture {
 public:
  explicit GraphicsFixture(std::uint8_t videoMode = 3)
      : PcFixture(videoMode, {ResetDialog, ResetConsole, ResetLineInput, ResetGraphics}) {}
};
