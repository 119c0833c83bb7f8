// Key tables: curses key codes to PC scan codes, typed characters to code page 437.
#include "platform/key_map.hpp"

#include <curses.h>

#include "platform/cp437.hpp"

namespace {

struct ScanCode {
  int Curses;
  std::uint8_t Scan;
};

constexpr ScanCode kScanCodes[] = {
    {KEY_UP, 72},     // Up arrow
    {KEY_DOWN, 80},   // Down arrow
    {KEY_LEFT, 75},   // Left arrow
    {KEY_RIGHT, 77},  // Right arrow
    {KEY_HOME, 71},   // Home
    {KEY_END, 79},    // End
    {KEY_PPAGE, 73},  // PgUp
    {KEY_NPAGE, 81},  // PgDn
    {KEY_IC, 82},     // Ins
    {KEY_DC, 83},     // Del
    {KEY_BTAB, 15},   // Shift-Tab
    {KEY_F(1), 59},   // F1 ... F10 are 59 ... 68
    {KEY_F(2), 60},   {KEY_F(3), 61},   {KEY_F(4), 62}, {KEY_F(5), 63},
    {KEY_F(6), 64},   {KEY_F(7), 65},   {KEY_F(8), 66}, {KEY_F(9), 67},
    {KEY_F(10), 68},  {KEY_F(11), 133},  // F11 and F12 came later, with their own codes
    {KEY_F(12), 134},
};

}  // namespace

std::optional<KeyEvent> MapCursesKey(int key) {
  if (key == KEY_BACKSPACE) return KeyEvent{8, false};
  if (key == KEY_ENTER) return KeyEvent{13, false};
  for (const ScanCode& entry : kScanCodes) {
    if (entry.Curses == key) return KeyEvent{entry.Scan, true};
  }
  return std::nullopt;
}

std::optional<KeyEvent> MapTypedChar(wint_t ch) {
  if (ch == '\n' || ch == '\r') return KeyEvent{13, false};
  if (ch == 127) return KeyEvent{8, false};  // most terminals send DEL for Backspace
  if (ch < 32) return KeyEvent{static_cast<std::uint8_t>(ch), false};
  int code = Cp437FromUnicode(static_cast<char32_t>(ch));
  if (code < 0) return std::nullopt;
  return KeyEvent{static_cast<std::uint8_t>(code), false};
}
