// The real terminal's keys as the PC's key codes.
#pragma once

#include <optional>

#include "platform/platform.hpp"

/// The PC key for a curses function-key code (KEY_UP, KEY_F(1), ...), if it has one.
std::optional<KeyEvent> MapCursesKey(int key);

/// The PC key for a typed character: its code page 437 code, Enter 13,
/// Backspace 8, control keys 1-31. Nothing when code page 437 has no such character.
std::optional<KeyEvent> MapTypedChar(wint_t ch);
