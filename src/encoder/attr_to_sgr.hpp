// The colour escape of one attribute byte, and its display in the status
// panel's escape box.
#pragma once

#include <cstdint>
#include <string_view>

/// Shows an escape right-aligned to column 43 of row 10, with the escape count beside it.
void ShowEscape(std::string_view sgr, int escapeCount);

/// Puts the attribute's escape into CurrentSgr and shows it with EscapeCount;
/// changes nothing else.
void AttrToSgr(std::uint8_t attribute);
