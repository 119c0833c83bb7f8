// UTF-8 output: every character of a picture as its glyph from the one
// code page 437 table, behind the same colour escapes as the other writers.
#include "encoder/core/glyph_text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "encoder/core/sgr_table.hpp"
#include "platform/pc/cp437.hpp"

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

void AppendGlyph(std::string& out, std::uint8_t code) {
  const GlyphTable::Glyph& glyph = Glyphs().Entries[code];
  out.append(glyph.Bytes, glyph.Length);
}

}  // namespace

std::string Utf8PictureBytes(const Picture& picture, int rows, bool clearFirst) {
  rows = std::clamp(rows, 1, picture.Rows);
  // Room for every cell taking a colour escape and a glyph, each copied as
  // its whole slot (the bytes past its length are written over next).
  constexpr std::size_t kMostPerCell = kSgrSlot + sizeof(GlyphTable::Glyph::Bytes);
  constexpr std::string_view kRowEnd = "\x1b[0m\r\n";
  std::string out(kClearAndHome.size() + static_cast<std::size_t>(rows) *
                                             (kScreenColumns * kMostPerCell + kRowEnd.size()),
                  '\0');
  char* at = out.data();
  if (clearFirst) {
    std::memcpy(at, kClearAndHome.data(), kClearAndHome.size());
    at += kClearAndHome.size();
  }
  const GlyphTable& glyphs = Glyphs();
  const std::uint8_t* cell = picture.Cells.data();
  for (int row = 0; row < rows; ++row) {
    int attr = -1;  // each row opens with its own colour, after the reset
    for (int column = 0; column < kScreenColumns; ++column, cell += 2) {
      if (cell[1] != attr) {
        attr = cell[1];
        std::memcpy(at, sgr_table::kTable.Entries[attr].Bytes, kSgrSlot);
        at += sgr_table::LengthOf(cell[1]);
      }
      const GlyphTable::Glyph& glyph = glyphs.Entries[cell[0]];
      std::memcpy(at, glyph.Bytes, sizeof glyph.Bytes);
      at += glyph.Length;
    }
    std::memcpy(at, kRowEnd.data(), kRowEnd.size());
    at += kRowEnd.size();
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  return picture.Ice ? BrightBackgrounds(out) : out;
}

std::string Utf8PlainPictureBytes(const Picture& picture, int rows) {
  rows = std::clamp(rows, 1, picture.Rows);
  std::string out;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column)
      AppendGlyph(out, picture.Char(row, column));
    out += "\r\n";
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
