// The PC key codes of named keys and typed characters, as the enhanced
// keyboard's BIOS gives them.
#include "platform/pc/pc_key_codes.hpp"

#include <array>
#include <string_view>

#include "platform/pc/cp437.hpp"

namespace {

// Shift with a grey cursor key gives the plain key's code, as on the PC.
constexpr std::array<Codes, kNamedKeys> kCodes = {{
    {0x48, 0x48, 0x8D, 0x98},  // Up
    {0x50, 0x50, 0x91, 0xA0},  // Down
    {0x4B, 0x4B, 0x73, 0x9B},  // Left
    {0x4D, 0x4D, 0x74, 0x9D},  // Right
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x49, 0x49, 0x84, 0x99},  // PgUp
    {0x51, 0x51, 0x76, 0xA1},  // PgDn
    {0x52, 0x52, 0x92, 0xA2},  // Ins
    {0x53, 0x53, 0x93, 0xA3},  // Del
    {0x4C, 0x4C, 0x8F, 0x00},  // keypad 5 (Alt with it types a code on the PC)
    {0x3B, 0x54, 0x5E, 0x68},  // F1; F2-F10 follow on
    {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A}, {0x3E, 0x57, 0x61, 0x6B},
    {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D}, {0x41, 0x5A, 0x64, 0x6E},
    {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70}, {0x44, 0x5D, 0x67, 0x71},
    {0x85, 0x87, 0x89, 0x8B},  // F11
    {0x86, 0x88, 0x8A, 0x8C},  // F12
    {0x0F, 0x0F, 0x0F, 0x00},  // Shift-Tab
}};

}  // namespace

KeyEvent Named(NamedKey key, unsigned mods) {
  const Codes& codes = kCodes[key];
  std::uint8_t scan = codes.Plain;
  if ((mods & (kAlt | kMeta)) != 0) {
    scan = codes.Alt;
  } else if ((mods & kCtrl) != 0) {
    scan = codes.Ctrl;
  } else if ((mods & kShift) != 0) {
    scan = codes.Shift;
  }
  return KeyEvent{scan, true};
}

NamedKey Offset(NamedKey base, int by) {
  return static_cast<NamedKey>(static_cast<int>(base) + by);
}

KeyEvent WithAlt(KeyEvent key) {
  if (!key.Extended) return kUnknownKey;
  for (const Codes& codes : kCodes) {
    if (key.Code == codes.Plain && key.Code != 0) return KeyEvent{codes.Alt, true};
  }
  return key;
}

KeyEvent CharKey(char32_t ch) {
  if (ch == 0) return KeyEvent{3, true};  // Ctrl-@: code 0, scan code 3, as on the PC
  if (ch == '\r' || ch == '\n') return KeyEvent{13, false};
  if (ch == 0x7F) return KeyEvent{8, false};  // most terminals send DEL for Backspace
  if (ch < 0x20) return KeyEvent{static_cast<std::uint8_t>(ch), false};
  int code = Cp437FromUnicode(ch);
  if (code < 0) return kUnknownKey;
  return KeyEvent{static_cast<std::uint8_t>(code), false};
}

// Alt with a typed character: the key's scan code (letters, digits, the
// keys beside them), or none.
KeyEvent AltKey(std::uint8_t ch) {
  constexpr std::string_view kRows[] = {"qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  constexpr std::uint8_t kRowStart[] = {0x10, 0x1E, 0x2B};
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 'a');
  for (std::size_t row = 0; row < 3; ++row) {
    std::size_t at = kRows[row].find(static_cast<char>(ch));
    if (at != std::string_view::npos)
      return KeyEvent{static_cast<std::uint8_t>(kRowStart[row] + at), true};
  }
  if (ch >= '1' && ch <= '9') return KeyEvent{static_cast<std::uint8_t>(0x78 + ch - '1'), true};
  switch (ch) {
    case '0':
      return KeyEvent{0x81, true};
    case '-':
      return KeyEvent{0x82, true};
    case '=':
      return KeyEvent{0x83, true};
    case 0x7F:
    case 0x08:
      return KeyEvent{0x0E, true};  // Alt-Backspace
    case '\r':
      return KeyEvent{0x1C, true};  // Alt-Enter
    case '\t':
      return KeyEvent{0x0F, true};  // the Linux console's Shift-Tab (Alt-Tab never reaches us)
    default:
      return kUnknownKey;
  }
}
