// The VGA palette and the xterm 256-colour palette (a 6 x 6 x 6 cube with the
// levels below, then 24 greys from 8 to 238 in steps of 10).
#include "platform/pc/vga_palette.hpp"

namespace {

constexpr std::uint32_t kVga[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

}  // namespace

std::uint32_t XtermPaletteRgb(int entry) {
  if (entry >= 232) {
    auto grey = static_cast<std::uint32_t>(8 + 10 * (entry - 232));
    return grey << 16 | grey << 8 | grey;
  }
  // Needs an entry of at least 16, or the index goes negative. Entry 130 gives 114, so levels 3, 1
  // and 0: AF5F00h.
  int cube = entry - 16;
  auto level = [](int at) { return static_cast<std::uint32_t>(kCubeLevels[at]); };
  return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

namespace {

long Distance(std::uint32_t a, std::uint32_t b) {
  long sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Both channels turn signed before the subtraction; an unsigned difference would wrap where
    // b's is larger.
    long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

}  // namespace

std::uint32_t VgaRgb(int pcColour) {
  // The mask keeps the index inside the table: 16 reads as 0.
  return kVga[pcColour & 15];
}

int NearestPaletteEntry(int pcColour) {
  std::uint32_t want = VgaRgb(pcColour);
  int best = 16;
  for (int entry = 17; entry < 256; ++entry) {
    // Strictly less, so the lower entry wins a tie. For AAAAAAh grey 248 (A8h, distance 12) beats
    // cube entry 145 (AFh, distance 75).
    if (Distance(XtermPaletteRgb(entry), want) < Distance(XtermPaletteRgb(best), want))
      best = entry;
  }
  return best;
}
