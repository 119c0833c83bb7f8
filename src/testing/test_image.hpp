// Screen images for tests, built cell by cell: the one way tests make images,
// for files, for the loaded image and for the encoder's input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/conversion_state.hpp"
#include "common/screen_image.hpp"

/// 2000 cells (0-1999, row by row from the top left), every one the same
/// until changed; the buffer's 96-byte tail stays 0.
class TestImage {
 public:
  explicit TestImage(std::uint8_t ch = ' ', std::uint8_t attr = 0x07) {
    for (int cell = 0; cell < kScreenColumns * kScreenRows; ++cell) Put(cell, ch, attr);
  }

  /// The cell at (column, row), both counted from 1.
  static constexpr int Cell(int column, int row) { return (row - 1) * kScreenColumns + column - 1; }

  TestImage& Put(int cell, std::uint8_t ch, std::uint8_t attr) {
    return Char(cell, ch).Attr(cell, attr);
  }
  TestImage& Char(int cell, std::uint8_t ch) {
    Bytes[static_cast<std::size_t>(cell) * 2] = ch;
    return *this;
  }
  TestImage& Attr(int cell, std::uint8_t attr) {
    Bytes[static_cast<std::size_t>(cell) * 2 + 1] = attr;
    return *this;
  }

  /// The image's 4000 bytes, as a screen image file holds them.
  std::vector<std::uint8_t> File() const { return {Bytes.begin(), Bytes.begin() + kImageBytes}; }
  /// Makes this the loaded image.
  void Load() const { Dialog.Image = Bytes; }

  ImageBuffer Bytes{};
};

/// A screen whose rows show different letters ('A' for the top row on) and
/// colours, so that a row shown or written out of place is seen.
inline TestImage RowImage() {
  TestImage image;
  for (int cell = 0; cell < kScreenColumns * kScreenRows; ++cell) {
    const int row = cell / kScreenColumns;
    image.Put(cell, static_cast<std::uint8_t>('A' + row),
              static_cast<std::uint8_t>(0x10 + row * 9));
  }
  return image;
}
