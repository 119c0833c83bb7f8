// A picture: 80 columns by 1 to 2000 rows of PC cells (character byte, then
// attribute byte, row by row), and what its attribute bit 7 means. The 80 x 25
// screen image is its 25-row case.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "common/picture_look.hpp"
#include "common/screen_image.hpp"

inline constexpr int kMaxPictureRows = 2000;

struct Picture {
  int Rows = kScreenRows;  // 1 to kMaxPictureRows
  // Attribute bit 7 is a bright background (iCE colours), not blink.
  bool Ice = false;
  std::vector<std::uint8_t> Cells =
      std::vector<std::uint8_t>(static_cast<std::size_t>(kImageBytes));  // Rows * kRowBytes
  // The file's own palette and font, when it carries them; none: the standard ones.
  std::shared_ptr<const PictureLook> Look;

  std::uint8_t Char(int row, int column) const { return Cells[Offset(row, column)]; }
  std::uint8_t Attr(int row, int column) const { return Cells[Offset(row, column) + 1]; }
  static std::size_t Offset(int row, int column) {
    return static_cast<std::size_t>(row * kRowBytes + column * 2);
  }
};

/// Blanks the cells from byte `from` (a cell's start) to the end: spaces in
/// light grey on black.
template <typename Cells>
void FillBlanks(Cells& cells, std::size_t from = 0) {
  for (std::size_t i = from; i + 1 < cells.size(); i += 2) {
    cells[i] = ' ';
    cells[i + 1] = 0x07;
  }
}

/// A blank picture of the given rows.
inline Picture BlankPicture(int rows) {
  Picture picture;
  picture.Rows = rows;
  picture.Cells.assign(static_cast<std::size_t>(rows * kRowBytes), 0);
  FillBlanks(picture.Cells);
  return picture;
}

/// The screen image as a 25-row picture.
inline Picture PictureOf(const ImageBuffer& image) {
  Picture picture;
  std::copy_n(image.begin(), kImageBytes, picture.Cells.begin());
  return picture;
}

/// The picture's first 25 rows as the writers' image buffer, its 96-byte tail
/// zero; a shorter picture goes on in blanks, light grey on black.
inline ImageBuffer ScreenBufferOf(const Picture& picture) {
  ImageBuffer buffer{};
  const std::size_t n = std::min(picture.Cells.size(), static_cast<std::size_t>(kImageBytes));
  std::copy_n(picture.Cells.begin(), n, buffer.begin());
  std::span<std::uint8_t> screen(buffer.data(), static_cast<std::size_t>(kImageBytes));
  FillBlanks(screen, n);
  return buffer;
}
