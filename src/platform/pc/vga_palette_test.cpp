// The 256-colour entries chosen for the 16 PC colours, worked out by hand
// from the xterm palette (cube levels 0, 95, 135, 175, 215, 255; greys 8 + 10 n).
#include "platform/pc/vga_palette.hpp"

#include <gtest/gtest.h>

namespace {

TEST(VgaPalette, NearestEntryForEachPcColour) {
  struct Case {
    int Pc;
    std::uint32_t Rgb;
    int Entry;
  } cases[] = {
      {0, 0x000000, 16},   {1, 0x0000AA, 19},   {2, 0x00AA00, 34},   {3, 0x00AAAA, 37},
      {4, 0xAA0000, 124},  {5, 0xAA00AA, 127},  {6, 0xAA5500, 130},  {7, 0xAAAAAA, 248},
      {8, 0x555555, 240},  {9, 0x5555FF, 63},   {10, 0x55FF55, 83},  {11, 0x55FFFF, 87},
      {12, 0xFF5555, 203}, {13, 0xFF55FF, 207}, {14, 0xFFFF55, 227}, {15, 0xFFFFFF, 231},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VgaRgb(c.Pc), c.Rgb) << c.Pc;
    EXPECT_EQ(NearestPaletteEntry(c.Pc), c.Entry) << c.Pc;
  }
}

}  // namespace
