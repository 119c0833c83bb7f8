// The headless PC for the encoder's tests and benchmark: the layers up to the
// encoder reset, and nothing above them linked.
#pragma once

#include <cstdint>

#include "common/conversion_state.hpp"
#include "encoder/encoder_state.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"
#include "testing/pc_fixture.hpp"

class EncoderFixture : public PcFixture {
 public:
  explicit EncoderFixture(std::uint8_t videoMode = 3)
      : PcFixture(videoMode, {ResetDialog, ResetConsole, ResetLineInput, ResetEncoder}) {}
};
