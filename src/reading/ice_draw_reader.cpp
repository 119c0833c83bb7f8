// The iCE Draw reader: the cells between the header and the font, runs
// opened out; the rows are as many as the cells fill.
#include "reading/ice_draw_reader.hpp"

#include <memory>

#include "reading/container_bytes.hpp"

namespace {

// Turns a whole file's bytes into rows of 80 cells, or into a refusal that names the first fault
// met. Length, signature and width are checked in that order, then one pass copies cells and opens
// runs into a single buffer, and the reading is filled only once that buffer holds whole rows.
// Font and palette are found by counting back from the end, so the bytes must stop where the
// palette does.
constexpr Container kIceDraw = Container::IceDraw;
constexpr std::size_t kHeader = 12, kFont = 4096, kPalette = 48;
constexpr std::size_t kMostCells = std::size_t{kMaxPictureRows} * kScreenColumns;

}  // namespace

ContainerReading ReadIceDraw(FileBytes bytes) {
  // Also keeps end below from wrapping: with 4156 bytes or more it is at least 12.
  if (bytes.size() < kHeader + kFont + kPalette) {
    return CutShort(kIceDraw, "header, font and palette", bytes.size(), kHeader + kFont + kPalette);
  }
  if (bytes[0] != 0x04 || bytes[1] != '1' || bytes[2] != '.' || bytes[3] != '4') {
    return Refusal(kIceDraw, "without its header (04h \"1.4\")");
  }
  // The window's right edge gives the width; its left and its rows draw nothing.
  const std::uint32_t columns = Little16(bytes, 8) + 1;
  if (columns != kScreenColumns) return NotEightyColumns(kIceDraw, columns);
  const std::size_t end = bytes.size() - kFont - kPalette;
  std::vector<std::uint8_t> cells;
  // Only a first guess, since a run can open out to far more than its six bytes.
  cells.reserve(std::min(end - kHeader, kMostCells * 2));
  for (std::size_t at = kHeader; at < end;) {
    if (end - at < 2) return Refusal(kIceDraw, "cut short inside a cell of its picture");
    // Both bytes must match: 01h with another attribute is a plain cell.
    if (bytes[at] != 0x01 || bytes[at + 1] != 0x00) {
      cells.push_back(bytes[at]);
      cells.push_back(bytes[at + 1]);
      at += 2;
    } else {
      if (end - at < 6) return Refusal(kIceDraw, "with a run cut short by its font");
      const std::size_t count = bytes[at + 2];
      for (std::size_t i = 0; i < count; ++i) {
        cells.push_back(bytes[at + 4]);
        cells.push_back(bytes[at + 5]);
      }
      at += 6;
    }
    // Tested after each cell or run, so the buffer passes the limit by 255 cells at most.
    if (cells.size() > kMostCells * 2) {
      return Refusal(kIceDraw, "of more than " + std::to_string(kMaxPictureRows) +
                                   " rows (at most " + std::to_string(kMaxPictureRows) +
                                   " rows convert)");
    }
  }
  if (cells.empty()) return Refusal(kIceDraw, "of no cells");
  if (cells.size() % kRowBytes != 0) {
    return Refusal(kIceDraw, "whose " + std::to_string(cells.size() / 2) +
                                 " cells are not whole rows of 80 columns");
  }
  auto look = std::make_shared<PictureLook>();
  look->Font.assign(bytes.begin() + static_cast<std::ptrdiff_t>(end),
                    bytes.begin() + static_cast<std::ptrdiff_t>(end + kFont));
  look->Palette.assign(bytes.end() - static_cast<std::ptrdiff_t>(kPalette), bytes.end());
  ContainerReading reading;
  reading.Art.Rows = static_cast<int>(cells.size() / kRowBytes);
  reading.Art.Ice = true;
  reading.Art.Cells = std::move(cells);
  reading.Art.Look = std::move(look);
  return reading;
}
