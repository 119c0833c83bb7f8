// The BIOS keyboard as the program sees it: a key without a character is read
// as 0, and its scan code comes at the next read.
#pragma once

#include <cstdint>

/// Blocks for a key; returns its character code, or 0 followed by the scan code.
std::uint8_t KeyboardRead();

/// Forgets a scan code still waiting to be read (a new run starts clean, and
/// a line editor does not take the second half of a key as text).
void KeyboardReset();
