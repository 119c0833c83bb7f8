// The colour escape of one attribute byte, shown in the status panel's escape box.
#pragma once

#include <cstdint>

/// Builds the SGR escape of the attribute into CurrentSgr: ESC "[0;", "5;" when
/// blinking, the background, ";1" when bright, ";" and the foreground, "m".
/// Shows it right-aligned to column 43 of row 10 with EscapeCount beside it;
/// changes nothing else.
void AttrToSgr(std::uint8_t attribute);
