// UTF-8 output by markers: the writers decide where characters go, the glyph
// table decides what they look like.
#include "cli/glyph_text.hpp"

#include <algorithm>
#include <cstring>

#include "encoder/core/sgr_table.hpp"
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

namespace {

// Every code's glyph in UTF-8, built once: the writer looks one up per character.
struct GlyphTable {
  struct Glyph {
    char Bytes[4];
    std::size_t Length;
  };
  Glyph Entries[256];
  GlyphTable() {
    for (int code = 0; code < 256; ++code) {
      Entries[code].Length = static_cast<std::size_t>(
          Cp437ToUtf8(static_cast<std::uint8_t>(code), Entries[code].Bytes));
    }
  }
};

const GlyphTable& Glyphs() {
  static const GlyphTable table;
  return table;
}

}  // namespace

std::string WithGlyphs(std::string_view marked, const ImageBuffer& image) {
  const GlyphTable& glyphs = Glyphs();
  // Room for every byte and every glyph at its longest; cut to the length at the end.
  std::string out(marked.size() + 2 * kCells + sizeof(GlyphTable::Glyph::Bytes), '\0');
  char* o = out.data();
  std::size_t cell = 0;
  for (const char byte : marked) {
    if (byte != kMarker || cell >= kCells) {
      *o++ = byte;
      continue;
    }
    const GlyphTable::Glyph& glyph = glyphs.Entries[image[cell * 2]];
    std::memcpy(o, glyph.Bytes, sizeof glyph.Bytes);  // the whole slot; the length counts
    o += glyph.Length;
    ++cell;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

std::string RestoreBeforeColour(std::string_view bytes) {
  constexpr std::string_view kRestore = "\x1b[u";
  std::string out(bytes);
  // The escape and the restore trade places where they stand, so no byte but
  // theirs moves: every line starts at 0 or after a CR LF.
  for (std::size_t at = 0; at < out.size();) {
    const std::string_view line(out.data() + at, out.size() - at);
    // A colour escape: ESC [ digits and semicolons m.
    std::size_t sgr = 0;
    if (line.substr(0, 2) == "\x1b[") {
      sgr = line.find_first_not_of("0123456789;", 2);
      sgr = sgr != std::string_view::npos && line[sgr] == 'm' ? sgr + 1 : 0;
    }
    if (sgr > 0 && line.substr(sgr, kRestore.size()) == kRestore) {
      const auto first = out.begin() + static_cast<std::ptrdiff_t>(at);
      std::rotate(first, first + static_cast<std::ptrdiff_t>(sgr),
                  first + static_cast<std::ptrdiff_t>(sgr + kRestore.size()));
    }
    const std::size_t end = out.find("\r\n", at);
    at = end == std::string::npos ? out.size() : end + 2;
  }
  return out;
}

namespace {

void AppendGlyph(std::string& out, std::uint8_t code) {
  const GlyphTable::Glyph& glyph = Glyphs().Entries[code];
  out.append(glyph.Bytes, glyph.Length);
}

}  // namespace

std::string Utf8PictureBytes(const Picture& picture, int rows, bool clearFirst) {
  rows = std::clamp(rows, 1, picture.Rows);
  std::string out;
  out.reserve(static_cast<std::size_t>(rows) * 400);
  if (clearFirst) out += "\x1b[2J\x1b[H";
  for (int row = 0; row < rows; ++row) {
    int attr = -1;  // each row opens with its own colour, after the reset
    for (int column = 0; column < kScreenColumns; ++column) {
      const std::uint8_t a = picture.Attr(row, column);
      if (a != attr) {
        out += SgrFor(a);
        attr = a;
      }
      AppendGlyph(out, picture.Char(row, column));
    }
    out += "\x1b[0m\r\n";
  }
  return picture.Ice ? BrightBackgrounds(out) : out;
}

std::string Utf8PlainPictureBytes(const Picture& picture, int rows) {
  rows = std::clamp(rows, 1, picture.Rows);
  std::string out(1, '\r');
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column)
      AppendGlyph(out, picture.Char(row, column));
    out += '\r';
  }
  return out;
}

std::string BrightBackgrounds(std::string_view bytes) {
  // Every escape with blink starts so (the escape table's form); the glyphs
  // hold no ESC, so nothing else can match.
  constexpr std::string_view kBlink = "\x1b[0;5;4";
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t found = bytes.find(kBlink, at);
    if (found == std::string_view::npos) {
      out += bytes.substr(at);
      break;
    }
    out += bytes.substr(at, found - at);
    out += "\x1b[0;10";
    at = found + kBlink.size();
  }
  return out;
}
