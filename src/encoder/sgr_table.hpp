// The colour escape of one attribute byte.
#pragma once

#include <cstdint>
#include <string_view>

/// The SGR escape of the attribute: ESC "[0;", "5;" when blinking, the
/// background, ";1" when bright, ";" and the foreground, "m" (10 to 14 characters).
std::string_view SgrFor(std::uint8_t attribute);
