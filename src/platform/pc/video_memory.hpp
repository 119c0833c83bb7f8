// The emulated PC's text video hardware: both text pages, the mode byte,
// the CRT controller's port base and mode-control value, the display switch
// and the border colour register. The terminal front end presents it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kVideoPageBytes = 4000;
inline constexpr int kVideoColumns = 80;

/// Byte offset of the cell at (column, row), both counted from 1, in a text
/// page or a screen image (they share the layout: character, then attribute).
constexpr std::size_t CellOffset(int column, int row) {
  return static_cast<std::size_t>(((row - 1) * kVideoColumns + (column - 1)) * 2);
}
inline constexpr std::uint8_t kMonochromeMode = 7;
inline constexpr std::uint8_t kColourTextMode = 3;
inline constexpr std::uint8_t kVideoEnableBit = 0x08;

struct VideoMemory {
  std::array<std::uint8_t, kVideoPageBytes> Monochrome{};  // segment B000h
  std::array<std::uint8_t, kVideoPageBytes> Colour{};      // segment B800h
  std::uint8_t Mode = kColourTextMode;                     // BIOS data area 0040h:0049h
  std::uint16_t CrtPortBase = 0x3D4;                       // 0040h:0063h
  std::uint8_t ModeControlValue = 0x29;                    // 0040h:0065h, last value the BIOS wrote
  std::uint8_t ModeControlRegister = 0x29;                 // the register itself (port base + 4)
  std::uint8_t BorderColour = 0;                           // colour-select register, port 3D9h
  std::uint8_t CursorColumn = 1;                           // hardware cursor, absolute, from 1
  std::uint8_t CursorRow = 1;
  /// Bumped by every write, so the front end can tell when to look again.
  std::uint32_t Generation = 0;
};

extern VideoMemory Video;

/// Sets the adapter up for a mode: 7 is the monochrome adapter, any other the colour one.
void ResetVideo(std::uint8_t mode);

/// The page that the current mode selects.
std::array<std::uint8_t, kVideoPageBytes>& ActivePage();

/// True while the mode-control register has the video signal enabled.
bool DisplayEnabled();

/// A port write as the program makes it; only the ports the program uses are emulated.
void PortWrite(std::uint16_t port, std::uint8_t value);
