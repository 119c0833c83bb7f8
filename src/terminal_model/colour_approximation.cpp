// The nearest of the sixteen VGA colours: a search over the sixteen, which
// is short enough to need no table.
#include "terminal_model/colour_approximation.hpp"

#include <initializer_list>

#include "platform/pc/pc_colours.hpp"
#include "platform/pc/vga_palette.hpp"

namespace {

int Channel(std::uint32_t rgb, int shift) {
  return static_cast<int>((rgb >> shift) & 0xFF);
}

int SquaredDistance(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (const int shift : {16, 8, 0}) {
    const int d = Channel(a, shift) - Channel(b, shift);
    sum += d * d;
  }
  return sum;
}

}  // namespace

VgaColour NearestVgaColour(std::uint32_t rgb) {
  int best = 0;
  int bestDistance = SquaredDistance(rgb, VgaRgb(0));
  for (int pc = 1; pc < 16 && bestDistance > 0; ++pc) {
    const int d = SquaredDistance(rgb, VgaRgb(pc));
    if (d < bestDistance) {  // strictly nearer: a tie keeps the lower number
      best = pc;
      bestDistance = d;
    }
  }
  return {static_cast<std::uint8_t>(best), bestDistance == 0};
}

VgaColour PaletteVgaColour(int entry) {
  if (entry < 16) {
    const int bright = entry & 8;
    return {static_cast<std::uint8_t>(PcColourOfAnsi(entry & 7) | bright), true};
  }
  return NearestVgaColour(XtermPaletteRgb(entry > 255 ? 255 : entry));
}
