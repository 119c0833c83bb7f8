// How the PC's colours reach the terminal: the depth chosen from what the
// terminal's description offers, and one colour pair for each PC foreground
// on each PC background.
#pragma once

enum class TerminalColours {
  None,
  Eight,    // the terminal's 8 colours, bright ones bold
  Sixteen,  // the terminal's 16 colours
  Palette,  // the nearest of 256 palette entries to the VGA colours
  Direct,   // the VGA colours' exact RGB values
};

/// Starts the terminal's colours (curses started) and makes every pair;
/// None when the terminal has too few colours or pairs.
TerminalColours InitColours();

/// The colour pair of a PC foreground (0-15) on a PC background (0-7).
short PairFor(TerminalColours colours, int fg, int bg);
