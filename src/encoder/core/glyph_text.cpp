// UTF-8 output by markers: the writers decide where characters go, the glyph
// table decides what they look like.
#include "encoder/core/glyph_text.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "encoder/core/sgr_table.hpp"
#include "platform/pc/cp437.hpp"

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

// The markers among the 64 bytes at, one bit a byte (bit i for byte i).
std::uint64_t MarkersIn(const char* at) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  std::uint64_t markers = 0;
  for (int w = 0; w < 8; ++w) {
    std::uint64_t word;
    std::memcpy(&word, at + 8 * w, sizeof word);
    // Byte i of the text in bits 8i to 8i + 7, on any machine.
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const std::uint64_t zeroIfMarker = word ^ 0x8080808080808080ull;
    // Exact per byte (no carry crosses bytes): the high bit is set where the byte is 0.
    const std::uint64_t high = ~(((zeroIfMarker & kLow7) + kLow7) | zeroIfMarker | kLow7);
    // The eight high bits gathered into one byte, in byte order.
    markers |= (((high >> 7) * 0x0102040810204080ull) >> 56) << (8 * w);
  }
  return markers;
}

// The bytes between two markers (escapes and line ends, rarely more than 16)
// in one 16-byte move when both buffers have room for it.
char* CopyRun(char* out, const char* from, const char* to, const char* end) {
  const auto length = static_cast<std::size_t>(to - from);
  if (length <= 16 && end - from >= 16) {
    std::memcpy(out, from, 16);
  } else {
    std::memcpy(out, from, length);
  }
  return out + length;
}

}  // namespace

std::string WithGlyphs(std::string_view marked, const ImageBuffer& image) {
  const GlyphTable& glyphs = Glyphs();
  // Room for every byte, every glyph at its longest and a last whole-slot
  // move; cut to the length at the end.
  std::string out(marked.size() + 2 * kCells + 16 + sizeof(GlyphTable::Glyph::Bytes), '\0');
  char* o = out.data();
  const char* const begin = marked.data();
  const char* const end = begin + marked.size();
  const char* copied = begin;  // the bytes before it are written
  std::size_t cell = 0;
  // 64 bytes a step, each marker found without a test per byte: colour
  // changes fall at random, so a branch per byte mispredicts.
  for (std::size_t block = 0; block < marked.size() && cell < kCells; block += 64) {
    const char* const at = begin + block;
    std::uint64_t markers = 0;
    if (marked.size() - block >= 64) {
      markers = MarkersIn(at);
    } else {
      for (std::size_t i = 0; block + i < marked.size(); ++i)
        if (at[i] == kMarker) markers |= 1ull << i;
    }
    for (; markers != 0 && cell < kCells; markers &= markers - 1) {
      const char* marker = at + std::countr_zero(markers);
      o = CopyRun(o, copied, marker, end);
      const GlyphTable::Glyph& glyph = glyphs.Entries[image[cell * 2]];
      std::memcpy(o, glyph.Bytes, sizeof glyph.Bytes);  // the whole slot; the length counts
      o += glyph.Length;
      ++cell;
      copied = marker + 1;
    }
  }
  // After the last cell a marker is a byte like any other.
  const auto rest = static_cast<std::size_t>(end - copied);
  std::memcpy(o, copied, rest);
  out.resize(static_cast<std::size_t>(o - out.data()) + rest);
  return out;
}

std::string RestoreBeforeColour(std::string out) {
  constexpr std::string_view kRestore = "\x1b[u";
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
