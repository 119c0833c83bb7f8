// The graphics substitution's program-wide values: which graphics codes the
// image uses, the operator's replacements, and the plain copy of the image.
#pragma once

#include <array>
#include <cstdint>

#include "common/screen_image.hpp"

inline constexpr int kFirstGraphicsCode = 128;

/// A table indexed by the graphics codes 128 to 255.
template <typename T>
struct GraphicsTable {
  std::array<T, 128> Entries{};
  T& operator[](int code) { return Entries[static_cast<std::size_t>(code - kFirstGraphicsCode)]; }
  const T& operator[](int code) const {
    return Entries[static_cast<std::size_t>(code - kFirstGraphicsCode)];
  }
};

struct GraphicsState {
  GraphicsTable<bool> CharUsed;              // the code stands as a character in Image
  GraphicsTable<std::uint8_t> Substitution;  // the replacement of each code
  ScreenImage PlainImage{};                  // the substituted black & white copy
};

extern GraphicsState Graphics;

/// Puts Graphics back to its start.
void ResetGraphics();
