// The whole-program harness: every layer's reset, and the program's entry.
#include "dialog/harness/harness.hpp"

#include "common/conversion_state.hpp"
#include "dialog/main_driver.hpp"
#include "encoder/encoder_state.hpp"
#include "graphics/graphics_state.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"

void ResetAllLayers() {
  ResetDialog();
  ResetConsole();
  ResetLineInput();
  ResetEncoder();
  ResetGraphics();
}

void ResetProgramState(Platform& platform, std::uint8_t videoMode) {
  ResetMachine(platform, videoMode, {ResetAllLayers});
}

Outcome Harness::RunProgram() {
  // The leading colons pick the free function. Without them the name would find this member, which
  // the lambda cannot call because it captures nothing.
  return Run([] { ::RunProgram(); });
}
