// Puts every program-wide value back to its start, so that each test or fuzz
// input runs the program from a clean machine.
#pragma once

#include <cstdint>

#include "platform/platform.hpp"

/// Fresh video memory in the mode, keyboard, standard input and all stage
/// state; installs the platform.
void ResetProgramState(Platform& platform, std::uint8_t videoMode);
