// The black & white file's bytes and the substituted image, from an image and
// the answers alone.
#include "graphics/core/plain_text.hpp"

#include <algorithm>

#include "common/active_lines.hpp"

namespace {

// Turns a screen image or a picture into black & white output in two separate ways. The byte
// builders join the characters of the chosen rows and drop the attributes; the substituting
// functions return a changed copy and leave their argument as it was. The builders do not look at
// the table, so a caller who wants no graphics codes in the bytes has to substitute first.
constexpr char kCr = 13;
constexpr std::uint8_t kPlainAttr = 0x07;

}  // namespace

int PlainRowCount(std::int16_t activeLines) {
  return activeLines < 1 ? 1 : LimitActiveLines(activeLines);
}

FixedString<kScreenColumns> PlainRow(const ImageBuffer& image, int row) {
  FixedString<kScreenColumns> text;
  const auto start = static_cast<std::size_t>(row * kRowBytes);
  for (int i = 0; i < kRowBytes; i += 2)
    text.Append(static_cast<char>(image[start + static_cast<std::size_t>(i)]));
  return text;
}

std::string PlainFileBytes(const ImageBuffer& image, std::int16_t activeLines) {
  const int rows = PlainRowCount(activeLines);
  std::string bytes(1, kCr);
  // The leading CR and 81 bytes a row: 25 rows take 1 + 25 * 81 = 2026 bytes.
  bytes.reserve(static_cast<std::size_t>(1 + rows * (kScreenColumns + 1)));
  for (int row = 0; row < rows; ++row) {
    bytes += PlainRow(image, row).View();
    bytes += kCr;
  }
  return bytes;
}

ImageBuffer SubstituteGraphics(const ImageBuffer& image, const GraphicsTable<std::uint8_t>& table) {
  // Zeroed first, because the loop stops at kImageBytes and does not carry the image's tail over.
  ImageBuffer plain{};
  for (std::size_t i = 0; i < static_cast<std::size_t>(kImageBytes); i += 2) {
    const std::uint8_t ch = image[i];
    // The test also guards the lookup: the table subtracts 128 from its index, so a lower code
    // would fall outside Entries.
    plain[i] = ch >= kFirstGraphicsCode ? table[ch] : ch;
    plain[i + 1] = kPlainAttr;
  }
  return plain;
}

std::string PlainPictureBytes(const Picture& picture, int rows) {
  rows = std::clamp(rows, 1, picture.Rows);
  std::string bytes(1, kCr);
  bytes.reserve(static_cast<std::size_t>(1 + rows * (kScreenColumns + 1)));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column)
      bytes += static_cast<char>(picture.Char(row, column));
    bytes += kCr;
  }
  return bytes;
}

Picture SubstitutePictureGraphics(const Picture& picture,
                                  const GraphicsTable<std::uint8_t>& table) {
  Picture plain = picture;
  plain.Ice = false;
  for (std::size_t i = 0; i < plain.Cells.size(); i += 2) {
    const std::uint8_t ch = plain.Cells[i];
    plain.Cells[i] = ch >= kFirstGraphicsCode ? table[ch] : ch;
    plain.Cells[i + 1] = kPlainAttr;
  }
  return plain;
}
