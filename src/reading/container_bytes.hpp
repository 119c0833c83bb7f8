// What the container readers share: numbers read from the bytes, and the
// refusals every container can meet, in the same words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "reading/container_kinds.hpp"

inline std::uint32_t Little16(FileBytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint32_t Big32(FileBytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 |
         static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

inline ContainerReading Refusal(Container container, const std::string& what) {
  ContainerReading reading;
  reading.Reason = std::string(ContainerWords(container)) + " " + what;
  return reading;
}

inline std::string ByteCount(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

/// "cut short in its font (4000 bytes of 4096)"
inline ContainerReading CutShort(Container container, const std::string& where, std::size_t have,
                                 std::size_t need) {
  return Refusal(container, "cut short in its " + where + " (" + ByteCount(have) + " of " +
                                std::to_string(need) + ")");
}

inline ContainerReading TooTall(Container container, std::size_t rows) {
  return Refusal(container, "of " + std::to_string(rows) + " rows (at most " +
                                std::to_string(kMaxPictureRows) + " rows convert)");
}

inline ContainerReading NotEightyColumns(Container container, std::size_t columns) {
  return Refusal(container,
                 std::to_string(columns) + " columns wide (only 80-column pictures convert)");
}

/// A picture of the rows, its cells to be filled in.
inline Picture PictureOfRows(int rows, bool ice) {
  Picture picture;
  picture.Rows = rows;
  picture.Ice = ice;
  picture.Cells = std::vector<std::uint8_t>(static_cast<std::size_t>(rows * kRowBytes));
  return picture;
}
