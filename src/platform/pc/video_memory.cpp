// The emulated text video hardware: memory and the few registers the program
// touches. It knows nothing of the real terminal.
#include "platform/pc/video_memory.hpp"

VideoMemory Video;

void ResetVideo(std::uint8_t mode) {
  Video = VideoMemory{};
  Video.Mode = mode;
  bool mono = mode == kMonochromeMode;
  Video.CrtPortBase = mono ? 0x3B4 : 0x3D4;
  Video.ModeControlValue = 0x29;  // 80-column text, video enabled, blink
  Video.ModeControlRegister = Video.ModeControlValue;
  // A blank page is light grey on black, as the BIOS leaves it after a mode set.
  for (auto* page : {&Video.Monochrome, &Video.Colour}) {
    for (std::size_t i = 0; i < page->size(); i += 2) {
      (*page)[i] = ' ';
      (*page)[i + 1] = 0x07;
    }
  }
}

std::array<std::uint8_t, kVideoPageBytes>& ActivePage() {
  return Video.Mode == kMonochromeMode ? Video.Monochrome : Video.Colour;
}

bool DisplayEnabled() {
  return (Video.ModeControlRegister & kVideoEnableBit) != 0;
}

void PortWrite(std::uint16_t port, std::uint8_t value) {
  if (port == Video.CrtPortBase + 4) {
    Video.ModeControlRegister = value;
  } else if (port == 0x3D9) {
    Video.BorderColour = value;
  }
  ++Video.Generation;
}
