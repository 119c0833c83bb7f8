// The key choice: a question answered with one of a few letters.
#pragma once

#include <cstdint>
#include <string_view>

/// a-z to A-Z; every other code unchanged.
std::uint8_t UpperCase(std::uint8_t key);

/// Reads keys with WaitKey into LastKey until the key's upper-case form is one
/// of the allowed letters; other keys are ignored without echo. Returns that form.
std::uint8_t KeyChoice(std::string_view allowed);
