// The graphics substitution's program-wide values: which graphics codes the
// image uses, the operator's replacements, and the plain copy of the image.
#pragma once

#include <cstdint>

#include "common/screen_image.hpp"
#include "graphics/core/graphics_table.hpp"

struct GraphicsState {
  GraphicsTable<bool> CharUsed;              // the code stands as a character in Image
  GraphicsTable<std::uint8_t> Substitution;  // the replacement of each code
  ScreenImage PlainImage{};                  // the substituted black & white copy
};

extern GraphicsState Graphics;

/// Puts Graphics back to its start.
void ResetGraphics();
