// The tail's escapes as values.
#include "encoder/core/tail_escapes.hpp"

#include "common/decimal_text.hpp"

FixedString<2> EscapeNumber(int value) {
  return DecimalText(value).View();
}

std::string MenuCleanUp(int fromRow) {
  const FixedString<2> first = EscapeNumber(fromRow);
  std::string text = "\x1b[";
  text += first.View();
  text += ";1f\x1b[K";
  // Cursor down keeps column 1, so each erase takes a whole row: from 19 it blanks 20 and 21, from
  // 21 or beyond nothing more.
  for (int row = fromRow; row < kLastCleanedRow; ++row) text += "\x1b[B\x1b[K";
  // The loop leaves the cursor on the last blanked row, so the first position is sent again.
  text += "\x1b[";
  text += first.View();
  text += ";1f";
  return text;
}

std::string CursorUp(std::int16_t lines) {
  std::string text = "\x1b[";
  text += EscapeNumber(lines).View();
  text += 'A';
  return text;
}
