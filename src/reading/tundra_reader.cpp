// The TundraDraw reader, with the editor's own cursor rules as its renderer
// follows them: a row wraps when its next character comes, not at once; a
// move is 0-based; the character after a colour code is drawn unless it is
// itself a code's byte. The colours start black on black.
#include "reading/tundra_reader.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "reading/container_bytes.hpp"
#include "terminal_model/colour_approximation.hpp"

namespace {

constexpr Container kTundra = Container::TundraDraw;
constexpr std::size_t kHeader = 9;
constexpr std::uint8_t kMove = 0x01, kForeground = 0x02, kBackground = 0x04, kBoth = 0x06;

bool CodeByte(std::uint8_t byte) {
  return byte == kMove || byte == kForeground || byte == kBackground || byte == kBoth;
}

std::uint32_t Rgb(FileBytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 1]) << 8 | bytes[at + 2];
}

// Colours asked before and their answers, by a hash of the colour: art sets
// the same few colours again and again.
class ColourMemo {
 public:
  ColourMemo() { keys_.fill(kNone); }
  int Of(std::uint32_t rgb) {
    const std::size_t slot = (rgb * 2654435761u) >> 26;
    if (keys_[slot] != rgb) {
      keys_[slot] = rgb;
      colours_[slot] = NearestVgaColour(rgb).Pc;
    }
    return colours_[slot];
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;  // no 24-bit colour
  std::array<std::uint32_t, 64> keys_;
  std::array<std::uint8_t, 64> colours_{};
};

// Why a move cannot be followed, or empty.
std::string MoveFault(std::uint32_t row, std::uint32_t column) {
  if (row >= kMaxPictureRows) {
    return "with a move to row " + std::to_string(std::uint64_t{row} + 1) + " (at most " +
           std::to_string(kMaxPictureRows) + " rows convert)";
  }
  if (column > kScreenColumns) {
    return "with a move to column " + std::to_string(std::uint64_t{column} + 1) +
           " (only 80-column pictures convert)";
  }
  return {};
}

// A cell drawn, the picture grown to its row in blanks.
void Put(std::vector<std::uint8_t>& cells, std::size_t& rows, std::size_t row, std::size_t column,
         std::uint8_t character, std::uint8_t attribute) {
  if (row >= rows) {
    rows = row + 1;
    const std::size_t drawn = cells.size();
    cells.resize(rows * kRowBytes);
    FillBlanks(cells, drawn);
  }
  cells[row * kRowBytes + column * 2] = character;
  cells[row * kRowBytes + column * 2 + 1] = attribute;
}

}  // namespace

ContainerReading ReadTundraDraw(FileBytes bytes) {
  if (bytes.size() < kHeader) return CutShort(kTundra, "header", bytes.size(), kHeader);
  static constexpr std::array<std::uint8_t, kHeader> kMagic = {0x18, 'T', 'U', 'N', 'D',
                                                               'R',  'A', '2', '4'};
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    return Refusal(kTundra, "without its header (18h \"TUNDRA24\")");
  }
  ContainerReading reading;
  std::vector<std::uint8_t>& cells = reading.Art.Cells;
  cells.clear();
  std::size_t row = 0, column = 0, rows = 0;
  std::uint8_t attribute = 0x00;
  ColourMemo memo;
  for (std::size_t at = kHeader; at < bytes.size(); ++at) {
    if (column == kScreenColumns) {
      column = 0;
      ++row;
    }
    std::uint8_t character = bytes[at];
    if (character == kMove) {
      if (bytes.size() - at < 9) return Refusal(kTundra, "cut short in a move");
      const std::uint32_t toRow = Big32(bytes, at + 1), toColumn = Big32(bytes, at + 5);
      if (std::string fault = MoveFault(toRow, toColumn); !fault.empty()) {
        return Refusal(kTundra, fault);
      }
      row = toRow;
      column = toColumn;
      at += 8;
      continue;
    }
    if (character == kForeground || character == kBackground || character == kBoth) {
      const std::size_t length = character == kBoth ? 10 : 6;
      if (bytes.size() - at < length) return Refusal(kTundra, "cut short in a colour");
      int fg = attribute & 0x0F, bg = attribute >> 4;
      if (character != kBackground) fg = memo.Of(Rgb(bytes, at + 3));
      if (character == kBackground) bg = memo.Of(Rgb(bytes, at + 3));
      if (character == kBoth) bg = memo.Of(Rgb(bytes, at + 7));
      attribute = static_cast<std::uint8_t>(bg << 4 | fg);
      character = bytes[at + 1];
      at += length - 1;
      if (CodeByte(character)) continue;
    }
    if (row >= kMaxPictureRows) {
      return Refusal(kTundra, "of more than " + std::to_string(kMaxPictureRows) +
                                  " rows (at most " + std::to_string(kMaxPictureRows) +
                                  " rows convert)");
    }
    Put(cells, rows, row, column++, character, attribute);
  }
  if (rows == 0) return Refusal(kTundra, "of no cells");
  reading.Art.Rows = static_cast<int>(rows);
  reading.Art.Ice = true;
  return reading;
}
