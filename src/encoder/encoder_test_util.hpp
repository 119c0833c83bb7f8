// Test helpers of the encoder: escapes by name, the tests' images, and a sink that keeps the
// encoder's lines in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/conversion_state.hpp"
#include "encoder/core/colour_encoding.hpp"
#include "encoder/encoder_state.hpp"
#include "platform/pc/pc_colours.hpp"
#include "testing/test_image.hpp"

namespace encoder_test {

inline const std::string ESC = "\x1b";

/// ESC "[" params "m" etc.: an escape from the characters after ESC.
inline std::string Esc(std::string_view rest) {
  return ESC + std::string(rest);
}

/// Watches nothing, but makes the colour walk go byte by byte, as the
/// dialog's does: the walk without a watcher is judged against it.
class SilentObserver final : public EncoderObserver {
 public:
  void EscapeBuilt(std::string_view, int) override {}
  void ByteDone(int) override {}
  void RowDone(int) override {}
  void LineEnded(int, int) override {}
};

/// The tests' screen images.
using Image = TestImage;

inline std::vector<std::string>& CapturedLines() {
  static std::vector<std::string> lines;
  return lines;
}
inline std::string& CapturedPlace() {
  static std::string place;
  return place;
}
inline void CaptureLine(std::string_view line, std::string_view place) {
  CapturedLines().emplace_back(line);
  CapturedPlace() = std::string(place);
}
/// Sends the encoder's lines to CapturedLines() instead of OutFile.
inline void CaptureOutput() {
  CapturedLines().clear();
  Encoder.Sink = CaptureLine;
}

// Reads a sequence back into the attribute it stands for; -1 when it is not of
// the one form ESC "[0;" ["5;"] 4b [";1"] ";" 3f "m".
inline int ParseSgr(std::string_view sgr) {
  std::string_view rest = sgr;
  auto take = [&rest](std::string_view piece) {
    if (rest.substr(0, piece.size()) != piece) return false;
    rest.remove_prefix(piece.size());
    return true;
  };
  auto colour = [&rest](char tens) {
    if (rest.size() < 2 || rest[0] != tens || rest[1] < '0' || rest[1] > '7') return -1;
    int value = PcColourOfAnsi(rest[1] - '0');
    rest.remove_prefix(2);
    return value;
  };
  if (!take("\x1b[0;")) return -1;
  int attribute = take("5;") ? 0x80 : 0;
  int background = colour('4');
  if (background < 0) return -1;
  attribute |= background << 4;
  if (take(";1")) attribute |= 0x08;
  if (!take(";")) return -1;
  int foreground = colour('3');
  if (foreground < 0 || !take("m") || !rest.empty()) return -1;
  return attribute | foreground;
}

/// A character of the output with the colour the escapes before it put in force.
struct ShownCell {
  std::uint8_t Char;
  int Attr;
  bool operator==(const ShownCell&) const = default;
};

/// The characters of an output text in order, each with the attribute of the
/// last colour escape before it (0 before the first); cursor escapes are
/// skipped. Meant for images without ESC characters.
inline std::vector<ShownCell> ShownCells(std::string_view text) {
  std::vector<ShownCell> cells;
  int attr = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < text.size() && !(text[end] >= 'A' && text[end] <= 'Z') &&
             !(text[end] >= 'a' && text[end] <= 'z'))
        ++end;
      if (end < text.size() && text[end] == 'm') attr = ParseSgr(text.substr(i, end - i + 1));
      i = end;
      continue;
    }
    cells.push_back({static_cast<std::uint8_t>(text[i]), attr});
  }
  return cells;
}

}  // namespace encoder_test
