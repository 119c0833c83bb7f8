// What the reading of art files understands beyond the DOS console: colours
// beyond the sixteen (ESC "[38;5;N", ESC "[38;2;R;G;B" and their backgrounds
// with 48, PabloDraw's ESC "[1;R;G;Bt" and ESC "[0;R;G;Bt"), and the iCE
// switch veltrane's own colour files begin with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "terminal_model/ansi_parser.hpp"
#include "terminal_model/sgr_effect.hpp"

/// The SGR code 38 or 48 at parameter at and the parameters that belong to
/// it, into e: how many parameters after it were taken. A form not known
/// (no 2 or 5 after it, too few values, a value over 255) counts as one
/// unknown code and takes the rest of the sequence.
int TakeColourBeyond16(const AnsiSequence& seq, int at, SgrEffect& e);

/// PabloDraw's 24-bit colour, ESC "[1;R;G;Bt" (foreground) or ESC "[0;R;G;Bt"
/// (background), as an SGR effect; false for any other sequence ending in "t".
bool PabloColour(const AnsiSequence& seq, SgrEffect& e);

/// The length of the iCE switch at p (ESC "[?33h", ESC "[?35h", or both
/// modes in one: ESC "[?33;35h"), or 0 when the bytes there are not one.
std::size_t IceSwitchLength(const std::uint8_t* p, const std::uint8_t* end);

/// SgrEffectOf as the art reader takes a sequence: also the codes 38 and 48
/// of colours beyond 16. Only a sequence with a code SgrEffectOf does not
/// know can differ.
SgrEffect ArtSgrEffectOf(const AnsiSequence& seq, bool fullGrammar);
