// The whole-program harness: the headless PC with every layer reset, up to
// the dialog, for the dialog's tests, the fuzzers of whole stages and the
// reference-file tool.
#pragma once

#include <cstdint>

#include "testing/pc_fixture.hpp"

/// Every layer's reset, lowest layer first.
void ResetAllLayers();

/// Every program-wide value back to its start on this platform, in the video
/// mode; for fuzzers, which run many inputs in one process without a fixture.
void ResetProgramState(Platform& platform, std::uint8_t videoMode);

class Harness : public PcFixture {
 public:
  /// Fresh program state, a colour adapter (or mode 7), and a scratch working directory.
  explicit Harness(std::uint8_t videoMode = 3) : PcFixture(videoMode, {ResetAllLayers}) {}

  /// Runs the whole program from its entry.
  Outcome RunProgram();
};
