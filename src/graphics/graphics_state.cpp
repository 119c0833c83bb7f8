// The graphics substitution's program-wide values.
#include "graphics/graphics_state.hpp"

GraphicsState Graphics;

void ResetGraphics() {
  Graphics = GraphicsState{};
}
