// The nearest of the sixteen VGA colours: every entry of the xterm palette
// against a search written out here from the palettes' published values, and
// hand-worked cases at the VGA colours, next to them and on ties.
#include "terminal_model/colour_approximation.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

// The VGA's text colours by PC number, as its DAC sets them.
constexpr std::array<std::uint32_t, 16> kVgaValues = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// xterm's 256-colour palette (its 256colres.pl): a level of the 6 x 6 x 6
// cube is 0, or 55 + 40 n; the greys are 8 + 10 n.
std::uint32_t XtermEntry(int entry) {
  if (entry >= 232) {
    const auto grey = static_cast<std::uint32_t>(8 + 10 * (entry - 232));
    return grey * 0x010101u;
  }
  const int cube = entry - 16;
  const auto level = [](int n) { return static_cast<std::uint32_t>(n == 0 ? 0 : 55 + 40 * n); };
  return level(cube / 36) << 16 | level((cube / 6) % 6) << 8 | level(cube % 6);
}

// The first PC colour of least squared distance, and whether it is exact.
VgaColour Nearest(std::uint32_t rgb) {
  long best = -1;
  int at = 0;
  for (int pc = 0; pc < 16; ++pc) {
    long sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const long d = static_cast<long>((rgb >> shift) & 0xFF) -
                     static_cast<long>((kVgaValues[static_cast<std::size_t>(pc)] >> shift) & 0xFF);
      sum += d * d;
    }
    if (best < 0 || sum < best) {
      best = sum;
      at = pc;
    }
  }
  return {static_cast<std::uint8_t>(at), best == 0};
}

TEST(ColourApproximation, EveryXtermEntry) {
  // 0-15 by their ANSI number: black red green yellow blue magenta cyan white, then bright.
  constexpr std::uint8_t kAnsiToPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int entry = 0; entry < 16; ++entry)
    EXPECT_EQ(PaletteVgaColour(entry), (VgaColour{kAnsiToPc[entry], true})) << entry;
  for (int entry = 16; entry < 256; ++entry)
    EXPECT_EQ(PaletteVgaColour(entry), Nearest(XtermEntry(entry))) << entry;
}

TEST(ColourApproximation, AtNearAndBetweenTheVgaColours) {
  for (int pc = 0; pc < 16; ++pc) {
    const std::uint32_t rgb = kVgaValues[static_cast<std::size_t>(pc)];
    EXPECT_EQ(NearestVgaColour(rgb), (VgaColour{static_cast<std::uint8_t>(pc), true})) << pc;
    // One step off in a channel: the same colour, no longer exact.
    const std::uint32_t off = (rgb & 0xFF) == 0xFF ? rgb - 1 : rgb + 1;
    EXPECT_EQ(NearestVgaColour(off), (VgaColour{static_cast<std::uint8_t>(pc), false})) << pc;
  }
  struct Case {
    std::uint32_t Rgb;
    int Pc;
  } cases[] = {
      {0x000055, 0},   // 85 from black and from blue: the lower number
      {0x555500, 6},   // as far from brown (AA5500) as from dark grey (555555)
      {0x0055AA, 1},   // blue and cyan tie
      {0xFF0000, 4},   // pure red is nearer dark red (85 off) than light red (85 twice)
      {0x808080, 7},   // 42 from AA each, 43 from 55
      {0x7F7F7F, 8},   // and the other way round
      {0xFF5F00, 6},   // xterm's 202: brown and light red tie
      {0xFF8700, 6},   // xterm's 208 likewise
      {0xFFFFFE, 15},  // near white
  };
  for (const Case& c : cases) EXPECT_EQ(NearestVgaColour(c.Rgb).Pc, c.Pc) << std::hex << c.Rgb;
}

}  // namespace
