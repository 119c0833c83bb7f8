// The headless PC for the screen layer's tests: the common and screen
// layers' state reset, and nothing above them linked.
#pragma once

#include <cstdint>

#include "common/conversion_state.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"
#include "testing/pc_fixture.hpp"

class ScreenFixture : public PcFixture {
 public:
  explicit ScreenFixture(std::uint8_t videoMode = 3)
      : PcFixture(videoMode, {ResetDialog, ResetConsole, ResetLineInput}) {}
};
