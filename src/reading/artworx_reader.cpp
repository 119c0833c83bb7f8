// The Artworx reader: the 16 colours picked from the 64-entry palette, the
// font, and the cells as they stand.
#include "reading/artworx_reader.hpp"

#include <array>
#include <memory>

#include "reading/container_bytes.hpp"

namespace {

// Checks the file's size in steps, then copies palette, font and cells into a picture. Each failed
// check returns at once with a reason in words, so the copies below run only on a file that holds
// the whole head and at least one full row.
constexpr Container kArtworx = Container::Artworx;
// The palette fills bytes 1 to 192, the font starts at 193 and the cells at 4289.
constexpr std::size_t kPaletteAt = 1, kFontAt = 1 + 64 * 3, kCellsAt = kFontAt + 4096;
// The 64-colour palette's entries the 16 text colours use.
constexpr std::array<std::uint8_t, 16> kColourEntries = {0,  1,  2,  3,  4,  5,  20, 7,
                                                         56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

ContainerReading ReadArtworx(FileBytes bytes) {
  if (bytes.size() < kCellsAt) {
    return CutShort(kArtworx, "palette and font", bytes.size(), kCellsAt);
  }
  const std::size_t cellBytes = bytes.size() - kCellsAt;
  // Zero would pass the whole-row test below, since 0 % kRowBytes is 0.
  if (cellBytes == 0) return Refusal(kArtworx, "of no cells");
  if (cellBytes % kRowBytes != 0) {
    return Refusal(kArtworx,
                   "whose " + ByteCount(cellBytes) + " of cells are not whole rows of 80 columns");
  }
  const std::size_t rows = cellBytes / kRowBytes;
  if (rows > kMaxPictureRows) return TooTall(kArtworx, rows);
  auto look = std::make_shared<PictureLook>();
  for (const std::uint8_t entry : kColourEntries) {
    // Three bytes to an entry: entry 20 starts at 1 + 20 * 3 = 61.
    const std::size_t at = kPaletteAt + std::size_t{entry} * 3;
    look->Palette.insert(look->Palette.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + 3));
  }
  look->Font.assign(bytes.begin() + static_cast<std::ptrdiff_t>(kFontAt),
                    bytes.begin() + static_cast<std::ptrdiff_t>(kCellsAt));
  ContainerReading reading;
  // The cells are sized to exactly cellBytes here, which the copy below relies on.
  reading.Art = PictureOfRows(static_cast<int>(rows), true);
  std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(kCellsAt), bytes.end(),
            reading.Art.Cells.begin());
  reading.Art.Look = std::move(look);
  return reading;
}
