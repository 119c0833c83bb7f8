// A file's own look: the palette and font some containers carry. The cells
// keep their colour and character numbers; callers' terminals show them in
// the standard 16 colours and PC font, and only a drawing of the picture
// (--png) uses the file's own.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kLookColours = 16;
inline constexpr int kLookGlyphs = 256;
inline constexpr int kLookTallestGlyph = 32;

struct PictureLook {
  // The 16 colours as the file stores them, red, green, blue of each: 6-bit
  // values as a VGA's DAC takes them (a byte over 63 kept as it is). Empty
  // when the file keeps the standard palette.
  std::vector<std::uint8_t> Palette;
  // 256 glyphs of GlyphRows bytes, one bit a pixel, the leftmost the highest.
  // Empty when the file keeps the PC font.
  std::vector<std::uint8_t> Font;
  int GlyphRows = 16;  // 1 to kLookTallestGlyph
};
