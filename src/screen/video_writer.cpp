// The direct video writer. The retrace waits and interrupt masking of the
// real adapter have no counterpart here: the terminal front end presents the
// buffer whole, so a store can never show half-done.
#include "screen/video_writer.hpp"

#include <algorithm>

#include "platform/pc/platform.hpp"
#include "platform/pc/video_memory.hpp"

std::uint8_t MakeAttr(std::int16_t foreground, std::int16_t background) {
  return static_cast<std::uint8_t>(((background % 16 + 16) % 16) * 16 +
                                   (foreground % 16 + 16) % 16);
}

void FastWrite(std::uint8_t column, std::uint8_t row, std::uint8_t attr, std::string_view text) {
  if (text.size() > 80) text = text.substr(0, 80);
  // Signed: a column or row of 0 would start before the page.
  int offset = ((row - 1) * kVideoColumns + (column - 1)) * 2;
  auto& page = IsMonochrome() ? Video.Monochrome : Video.Colour;
  for (char ch : text) {
    if (offset >= 0 && offset + 1 < kVideoPageBytes) {
      page[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(ch);
      page[static_cast<std::size_t>(offset) + 1] = attr;
    }
    offset += 2;
  }
  ++Video.Generation;
  CurrentPlatform().Tick();
}

void FastWriteAt(std::int16_t column, std::int16_t row, std::int16_t foreground,
                 std::int16_t background, std::string_view text) {
  FastWrite(static_cast<std::uint8_t>(column & 0xFF), static_cast<std::uint8_t>(row & 0xFF),
            MakeAttr(foreground, background), text);
}

bool IsMonochrome() {
  return Video.Mode == kMonochromeMode;
}

std::uint8_t VideoModeNumber() {
  return Video.Mode;
}

void VideoOff() {
  PortWrite(static_cast<std::uint16_t>(Video.CrtPortBase + 4),
            static_cast<std::uint8_t>(Video.ModeControlValue & ~kVideoEnableBit));
}

void VideoOn() {
  PortWrite(static_cast<std::uint16_t>(Video.CrtPortBase + 4),
            static_cast<std::uint8_t>(Video.ModeControlValue | kVideoEnableBit));
}

void CopyToVideoBuffer(bool monochrome, const std::uint8_t* screen) {
  auto& page = monochrome ? Video.Monochrome : Video.Colour;
  std::copy(screen, screen + kVideoPageBytes, page.begin());
  ++Video.Generation;
}
