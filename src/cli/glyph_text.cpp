// UTF-8 output by markers: the writers decide where characters go, the glyph
// table decides what they look like.
#include "cli/glyph_text.hpp"

#include "platform/cp437.hpp"

namespace {

constexpr char kMarker = static_cast<char>(0x80);
constexpr std::size_t kCells = kImageBytes / 2;

}  // namespace

ImageBuffer MarkCharacters(const ImageBuffer& image) {
  ImageBuffer marked = image;
  for (int at = 0; at < kImageBytes; at += 2) {
    marked[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(kMarker);
  }
  return marked;
}

std::string WithGlyphs(std::string_view marked, const ImageBuffer& image) {
  std::string out;
  out.reserve(marked.size() * 2);
  std::size_t cell = 0;
  char glyph[4];
  for (char byte : marked) {
    if (byte != kMarker || cell >= kCells) {
      out += byte;
      continue;
    }
    int length = Cp437ToUtf8(image[cell * 2], glyph);
    out.append(glyph, static_cast<std::size_t>(length));
    ++cell;
  }
  return out;
}

std::string RestoreBeforeColour(std::string_view bytes) {
  constexpr std::string_view kRestore = "\x1b[u";
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 2;
    std::string_view line = bytes.substr(at, next - at);
    at = next;
    // A colour escape: ESC [ digits and semicolons m.
    std::size_t sgr = 0;
    if (line.substr(0, 2) == "\x1b[") {
      sgr = line.find_first_not_of("0123456789;", 2);
      sgr = sgr != std::string_view::npos && line[sgr] == 'm' ? sgr + 1 : 0;
    }
    if (sgr > 0 && line.substr(sgr, kRestore.size()) == kRestore) {
      out += kRestore;
      out += line.substr(0, sgr);
      out += line.substr(sgr + kRestore.size());
    } else {
      out += line;
    }
  }
  return out;
}
