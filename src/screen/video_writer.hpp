// Direct writes into the text video buffer at absolute screen positions,
// bypassing the console's window, cursor and colours; the adapter kind; and
// the display switch.
#pragma once

#include <cstdint>
#include <string_view>

/// FastWrite of the text at (column, row) with MakeAttr(foreground, background).
void FastWriteAt(std::int16_t column, std::int16_t row, std::int16_t foreground,
                 std::int16_t background, std::string_view text);
/// (background mod 16) x 16 + (foreground mod 16).
std::uint8_t MakeAttr(std::int16_t foreground, std::int16_t background);
/// Stores at most 80 characters from (column, row) on, each with the attribute;
/// a text that passes column 80 goes on in the next row. Cells outside the
/// 4000-byte page are not written.
void FastWrite(std::uint8_t column, std::uint8_t row, std::uint8_t attr, std::string_view text);
/// True when the video mode is 7, the monochrome adapter.
bool IsMonochrome();
/// The current video mode number, as the BIOS keeps it.
std::uint8_t VideoModeNumber();
void VideoOff();
void VideoOn();
/// Copies a whole screen (4000 bytes) to the start of the monochrome or the colour buffer.
void CopyToVideoBuffer(bool monochrome, const std::uint8_t* screen);
