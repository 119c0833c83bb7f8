// What an SGR sequence does to a PC attribute in each escape grammar, worked
// out once for every screen reading the same bytes.
#pragma once

#include <cstdint>

#include "terminal_model/ansi_parser.hpp"

/// attribute = (attribute & Keep) | Set.
struct SgrEffect {
  std::uint8_t Keep = 0xFF;
  std::uint8_t Set = 0;
  int Unknown = 0;           // codes not understood
  bool EndsInReset = false;  // the last code is 0
};

/// The sequence's codes as one keep-and-set, in the DOS grammar or the full one.
SgrEffect SgrEffectOf(const AnsiSequence& seq, bool fullGrammar);
