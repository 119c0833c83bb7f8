// The terminal's colours: the depth its description offers, and the pairs
// made for the PC's sixteen foregrounds on its eight backgrounds.
#include "platform/terminal/colours.hpp"

#include <curses.h>

#include "platform/pc/pc_colours.hpp"
#include "platform/pc/vga_palette.hpp"

namespace {

int ColourNumber(TerminalColours colours, int pc) {
  switch (colours) {
    case TerminalColours::Eight:
      return kAnsiColourOf[pc & 7];
    case TerminalColours::Sixteen:
      return kAnsiColourOf[pc & 7] + (pc >= 8 ? 8 : 0);
    case TerminalColours::Palette:
      return NearestPaletteEntry(pc);
    case TerminalColours::Direct:
      return static_cast<int>(VgaRgb(pc));
    case TerminalColours::None:
      break;
  }
  return 0;
}

TerminalColours DepthOffered() {
  if (COLORS >= 0x1000000 && COLOR_PAIRS >= 129) return TerminalColours::Direct;
  if (COLORS >= 256 && COLOR_PAIRS >= 129) return TerminalColours::Palette;
  if (COLORS >= 16 && COLOR_PAIRS >= 129) return TerminalColours::Sixteen;
  if (COLORS >= 8 && COLOR_PAIRS >= 64) return TerminalColours::Eight;
  return TerminalColours::None;
}

}  // namespace

short PairFor(TerminalColours colours, int fg, int bg) {
  // 8-colour terminals often have only 64 pairs: pair 0 is black on black there.
  if (colours == TerminalColours::Eight) return static_cast<short>(bg * 8 + fg);
  return static_cast<short>(1 + bg * 16 + fg);
}

TerminalColours InitColours() {
  if (!has_colors()) return TerminalColours::None;
  start_color();
  TerminalColours colours = DepthOffered();
  if (colours == TerminalColours::None) return colours;
  if (colours == TerminalColours::Eight) assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  int foregrounds = colours == TerminalColours::Eight ? 8 : 16;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      short pair = PairFor(colours, fg, bg);
      if (pair != 0) {
        init_extended_pair(pair, ColourNumber(colours, fg), ColourNumber(colours, bg));
      }
    }
  }
  // Erased cells black; at 8 colours pair 0 is black already, and a background
  // pair there would be given to the cells drawn with pair 0.
  if (colours != TerminalColours::Eight) bkgdset(' ' | COLOR_PAIR(PairFor(colours, 7, 0)));
  return colours;
}
