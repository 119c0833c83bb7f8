// What an SGR sequence does to a PC attribute in each escape grammar, worked
// out once for every screen reading the same bytes.
#pragma once

#include <cstdint>

#include "terminal_model/ansi_parser.hpp"

/// Which of the current colours are only the nearest of the sixteen to a
/// colour an art file asked for (ESC "[38;5;N" and the like).
inline constexpr std::uint8_t kApproximateForeground = 1;
inline constexpr std::uint8_t kApproximateBackground = 2;
inline constexpr std::uint8_t kBrightBackgroundTaken = 4;

/// attribute = (attribute & Keep) | Set. An approximated colour goes on while
/// Keep keeps its bits (its base colour's: 0-2, 4-6) and starts with ApproximateSet.
struct SgrEffect {
  std::uint8_t Keep = 0xFF;
  std::uint8_t Set = 0;
  int Unknown = 0;           // codes not understood
  bool EndsInReset = false;  // the last code is 0
  // kApproximateForeground, kApproximateBackground, and kBrightBackgroundTaken
  // when a colour beyond 16 became a bright background.
  std::uint8_t ApproximateSet = 0;
};

/// One SGR code: attribute = (attribute & Keep) | Set, when Known.
struct SgrCode {
  std::uint8_t Keep = 0xFF;
  std::uint8_t Set = 0;
  bool Known = false;
};

/// The code of that number as the grammar understands it (not Known when it does not).
SgrCode SgrCodeOf(int number, bool fullGrammar);

/// The sequence's codes as one keep-and-set, in the DOS grammar or the full one.
SgrEffect SgrEffectOf(const AnsiSequence& seq, bool fullGrammar);

/// The foreground (background when background) set to the colour.
void SetColour(SgrEffect& e, std::uint8_t pc, bool exact, bool background);
