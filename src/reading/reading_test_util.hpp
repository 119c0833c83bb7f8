// What the container readers' tests share: bytes written out by hand, and a
// picture's cells in words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/picture.hpp"
#include "reading/container.hpp"

using ByteList = std::vector<std::uint8_t>;

inline ByteList Text(std::string_view text) {
  return {text.begin(), text.end()};
}

inline ByteList operator+(ByteList a, const ByteList& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline ByteList Repeat(std::size_t n, std::uint8_t byte) {
  return ByteList(n, byte);
}

/// Cells of one row from a column, "A1E B07" style (a non-printing character as ".").
inline std::string RowCells(const Picture& p, int row, int from, int count) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int c = from; c < from + count; ++c) {
    if (c > from) out += ' ';
    const std::uint8_t ch = p.Char(row, c), attr = p.Attr(row, c);
    out += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '.';
    out += kHex[attr >> 4];
    out += kHex[attr & 15];
  }
  return out;
}

/// 80 cells of the character and attribute, as raw cells.
inline ByteList RawRow(std::uint8_t ch, std::uint8_t attr) {
  ByteList row;
  for (int i = 0; i < kScreenColumns; ++i) row.insert(row.end(), {ch, attr});
  return row;
}
