// The XBin reader. A run's byte: bits 7-6 its kind (none repeated, the
// character, the attribute, both), bits 5-0 its cells less one; a run keeps
// to its row.
#include "reading/xbin_reader.hpp"

#include <memory>

#include "reading/container_bytes.hpp"

namespace {

// Turns an XBin file's bytes into a picture, or into a refusal in words at the first check that
// fails. One offset moves past the header, the optional palette and the optional font, then over
// the cells. A part's size is compared with the bytes left before the part is read. Raw cells are
// copied in one block, while compressed ones go through ReadRuns a row at a time, each call
// starting where the last one ended.
constexpr Container kXBin = Container::XBin;
constexpr std::size_t kHeader = 11;
constexpr std::size_t kPalette = 48;
constexpr std::uint8_t kHasPalette = 0x01, kHasFont = 0x02, kCompressed = 0x04, kNonBlink = 0x08,
                       kWideFont = 0x10;

// The runs of one row into its cells; the bytes' next offset, or 0 when the
// reading failed (reason set).
std::size_t ReadRuns(FileBytes bytes, std::size_t at, std::uint8_t* cells, int row,
                     std::string& reason) {
  int column = 0;
  while (column < kScreenColumns) {
    if (at >= bytes.size()) {
      reason = "cut short in row " + std::to_string(row + 1) + " of its cells";
      return 0;
    }
    // 42h, for example, is kind 1 with a count of 2 + 1 = 3: one character, then three attributes.
    // The count is at least 1, so each run moves the column on.
    const std::uint8_t run = bytes[at++];
    const int kind = run >> 6;
    const int count = (run & 0x3F) + 1;
    // This has to come before the cells are written, as it keeps the writes below inside the row.
    // After 40 cells a run of 64 would reach 104 and is refused; the loop therefore ends at
    // exactly 80.
    if (column + count > kScreenColumns) {
      reason = "with a run of " + std::to_string(count) + " cells past the end of row " +
               std::to_string(row + 1);
      return 0;
    }
    // Bytes the run takes: each cell's two, or one repeated and one a cell, or two.
    const std::size_t need = kind == 0   ? std::size_t(count) * 2
                             : kind == 3 ? 2
                                         : 1 + std::size_t(count);
    // The subtraction cannot wrap, as the run's byte was read from inside the file. A byte of 05h
    // takes 6 x 2 = 12 bytes, so with 3 left it is refused.
    if (bytes.size() - at < need) {
      reason = "with a run of " + std::to_string(count) + " cells past the file's end";
      return 0;
    }
    std::uint8_t* cell = cells + column * 2;
    for (int i = 0; i < count; ++i, cell += 2) {
      switch (kind) {
        case 0:
          cell[0] = bytes[at + std::size_t(i) * 2];
          cell[1] = bytes[at + std::size_t(i) * 2 + 1];
          break;
        case 1:
          cell[0] = bytes[at];
          cell[1] = bytes[at + 1 + std::size_t(i)];
          break;
        case 2:
          cell[0] = bytes[at + 1 + std::size_t(i)];
          cell[1] = bytes[at];
          break;
        default:
          cell[0] = bytes[at];
          cell[1] = bytes[at + 1];
          break;
      }
    }
    at += need;
    column += count;
  }
  return at;
}

}  // namespace

ContainerReading ReadXBin(FileBytes bytes) {
  if (bytes.size() < kHeader) return CutShort(kXBin, "header", bytes.size(), kHeader);
  if (bytes[0] != 'X' || bytes[1] != 'B' || bytes[2] != 'I' || bytes[3] != 'N' ||
      bytes[4] != 0x1A) {
    return Refusal(kXBin, "without its header (\"XBIN\" and 1Ah)");
  }
  const std::uint32_t width = Little16(bytes, 5);
  const std::uint32_t height = Little16(bytes, 7);
  const int glyphRows = bytes[9] == 0 ? 16 : bytes[9];
  const std::uint8_t flags = bytes[10];
  if (width != kScreenColumns) return NotEightyColumns(kXBin, width);
  if (height == 0) return Refusal(kXBin, "of no rows");
  if (height > kMaxPictureRows) return TooTall(kXBin, height);
  if (glyphRows > kLookTallestGlyph) {
    return Refusal(kXBin, "with a font " + std::to_string(glyphRows) + " pixels high (at most " +
                              std::to_string(kLookTallestGlyph) + ")");
  }
  // Refused on the flag alone, whether or not a font follows; the font's size below counts just
  // kLookGlyphs glyphs.
  if ((flags & kWideFont) != 0) {
    return Refusal(kXBin, "with a 512-character font (only 256-character fonts are read)");
  }
  std::size_t at = kHeader;
  auto look = std::make_shared<PictureLook>();
  if ((flags & kHasPalette) != 0) {
    if (bytes.size() - at < kPalette)
      return CutShort(kXBin, "palette", bytes.size() - at, kPalette);
    look->Palette.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + kPalette));
    at += kPalette;
  }
  if ((flags & kHasFont) != 0) {
    const std::size_t font = std::size_t(glyphRows) * kLookGlyphs;
    if (bytes.size() - at < font) return CutShort(kXBin, "font", bytes.size() - at, font);
    look->Font.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + font));
    look->GlyphRows = glyphRows;
    at += font;
  }
  ContainerReading reading;
  reading.Art = PictureOfRows(static_cast<int>(height), (flags & kNonBlink) != 0);
  // Look stays null when the file has neither; with a palette alone it is set and its Font is
  // empty.
  if (!look->Palette.empty() || !look->Font.empty()) reading.Art.Look = std::move(look);
  std::vector<std::uint8_t>& cells = reading.Art.Cells;
  if ((flags & kCompressed) == 0) {
    if (bytes.size() - at < cells.size()) {
      return CutShort(kXBin, "cells", bytes.size() - at, cells.size());
    }
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), cells.size(), cells.begin());
    return reading;
  }
  for (int row = 0; row < static_cast<int>(height); ++row) {
    std::string reason;
    // Offset 0 can stand for failure because the cells start after the 11-byte header. It must be
    // tested before the next pass would take it for a position.
    at = ReadRuns(bytes, at, cells.data() + std::size_t(row) * kRowBytes, row, reason);
    if (at == 0) return Refusal(kXBin, reason);
  }
  return reading;
}
