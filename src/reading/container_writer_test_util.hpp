// Containers written from a picture, for the tests and benchmarks: the
// layouts the readers read, written the way the editors write them (XBin in
// runs, iCE Draw with runs of repeated cells, TundraDraw with a colour code
// where the colour changes, PCBoard with @X codes and line ends).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/picture.hpp"
#include "platform/pc/vga_palette.hpp"

namespace container_writer {

using Out = std::vector<std::uint8_t>;

inline void Put16(Out& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8 & 0xFF));
}

inline void PutBe32(Out& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

/// The standard palette as 6-bit values, and a font whose glyph c is bytes
/// c + row (made up: only its bytes are compared).
inline Out StandardPalette() {
  Out palette;
  for (int c = 0; c < 16; ++c) {
    const std::uint32_t rgb = VgaRgb(c);
    for (const int shift : {16, 8, 0})
      palette.push_back(static_cast<std::uint8_t>((rgb >> shift & 0xFF) >> 2));
  }
  return palette;
}
inline Out MadeUpFont(int rows) {
  Out font;
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < rows; ++r) font.push_back(static_cast<std::uint8_t>(c + r));
  return font;
}

/// XBin, compressed, with the palette and font given (none when empty).
inline Out XBin(const Picture& p, const Out& palette = {}, const Out& font = {}, int rows = 16) {
  Out out = {'X', 'B', 'I', 'N', 0x1A};
  Put16(out, kScreenColumns);
  Put16(out, static_cast<std::uint32_t>(p.Rows));
  out.push_back(static_cast<std::uint8_t>(rows));
  out.push_back(static_cast<std::uint8_t>((palette.empty() ? 0 : 1) | (font.empty() ? 0 : 2) | 4 |
                                          (p.Ice ? 8 : 0)));
  out.insert(out.end(), palette.begin(), palette.end());
  out.insert(out.end(), font.begin(), font.end());
  for (int row = 0; row < p.Rows; ++row) {
    for (int column = 0; column < kScreenColumns;) {
      const std::uint8_t ch = p.Char(row, column), attr = p.Attr(row, column);
      int same = 1;  // cells alike from here, within the row and a run's 64
      while (column + same < kScreenColumns && same < 64 && p.Char(row, column + same) == ch &&
             p.Attr(row, column + same) == attr)
        ++same;
      if (same > 1) {
        out.insert(out.end(), {static_cast<std::uint8_t>(0xC0 | (same - 1)), ch, attr});
        column += same;
        continue;
      }
      int attrRun = 1;  // one attribute, characters of their own
      while (column + attrRun < kScreenColumns && attrRun < 64 &&
             p.Attr(row, column + attrRun) == attr)
        ++attrRun;
      out.push_back(static_cast<std::uint8_t>(0x80 | (attrRun - 1)));
      out.push_back(attr);
      for (int i = 0; i < attrRun; ++i) out.push_back(p.Char(row, column + i));
      column += attrRun;
    }
  }
  return out;
}

/// Artworx: version 1, the 16 colours at their EGA entries, the font, the cells.
inline Out Artworx(const Picture& p, const Out& palette, const Out& font) {
  Out out = {1};
  Out table(192, 0);
  const int entries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int c = 0; c < 16; ++c)
    for (int i = 0; i < 3; ++i)
      table[static_cast<std::size_t>(entries[c] * 3 + i)] =
          palette[static_cast<std::size_t>(c * 3 + i)];
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), font.begin(), font.end());
  out.insert(out.end(), p.Cells.begin(), p.Cells.end());
  return out;
}

/// iCE Draw: the window, the cells with a run where four or more cells repeat
/// (and for every cell 01h 00h), the font and the palette.
inline Out IceDraw(const Picture& p, const Out& palette, const Out& font) {
  Out out = {0x04, '1', '.', '4'};
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, kScreenColumns - 1);
  Put16(out, static_cast<std::uint32_t>(p.Rows - 1));
  const std::size_t cells = p.Cells.size() / 2;
  for (std::size_t i = 0; i < cells;) {
    const std::uint8_t ch = p.Cells[i * 2], attr = p.Cells[i * 2 + 1];
    std::size_t same = 1;
    while (i + same < cells && same < 255 && p.Cells[(i + same) * 2] == ch &&
           p.Cells[(i + same) * 2 + 1] == attr)
      ++same;
    if (same >= 4 || (ch == 0x01 && attr == 0x00)) {
      out.insert(out.end(), {0x01, 0x00, static_cast<std::uint8_t>(same), 0x00, ch, attr});
      i += same;
    } else {
      out.insert(out.end(), {ch, attr});
      ++i;
    }
  }
  out.insert(out.end(), font.begin(), font.end());
  out.insert(out.end(), palette.begin(), palette.end());
  return out;
}

/// TundraDraw: every cell in order, a colour code where either colour
/// changes, the VGA colours' RGB; a cell whose character is a code's byte
/// (01h 02h 04h 06h) cannot be written and must not be in the picture.
inline Out TundraDraw(const Picture& p) {
  Out out = {0x18, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4'};
  int fg = 0, bg = 0;
  auto rgb = [&out](int colour) {
    const std::uint32_t v = VgaRgb(colour);
    out.insert(out.end(), {0x00, static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
  };
  for (std::size_t i = 0; i < p.Cells.size(); i += 2) {
    const std::uint8_t ch = p.Cells[i], attr = p.Cells[i + 1];
    const int f = attr & 15, b = attr >> 4;
    if (f != fg && b != bg) {
      out.insert(out.end(), {0x06, ch});
      rgb(f);
      rgb(b);
    } else if (f != fg) {
      out.insert(out.end(), {0x02, ch});
      rgb(f);
    } else if (b != bg) {
      out.insert(out.end(), {0x04, ch});
      rgb(b);
    } else {
      out.push_back(ch);
    }
    fg = f;
    bg = b;
  }
  return out;
}

/// PCBoard: the cells with an @X code where the colour changes, each full row
/// wrapping to the next as the console wraps it; the picture's characters
/// must be ones the console draws (no control bytes, no "@"), and no cell
/// of attribute 00h or FFh (PCBoard reads @X00 and @XFF as save and restore).
inline Out PcBoard(const Picture& p) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  Out out;
  int colour = -1;
  for (int row = 0; row < p.Rows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const std::uint8_t attr = p.Attr(row, column);
      if (attr != colour) {
        out.insert(out.end(), {'@', 'X', static_cast<std::uint8_t>(kHex[attr >> 4]),
                               static_cast<std::uint8_t>(kHex[attr & 15])});
        colour = attr;
      }
      out.push_back(p.Char(row, column));
    }
  }
  return out;
}

}  // namespace container_writer
