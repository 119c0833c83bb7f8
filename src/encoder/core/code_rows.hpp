// The walk every code format without cursor positions shares: rows in order,
// a code before each character whose attribute differs from the one before,
// the row's end as code_writers.hpp describes. A format gives
// its codes as a struct of static functions writing through a pointer, so
// that the walk is compiled once per format with the codes inlined.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/picture.hpp"
#include "encoder/core/colour_encoding.hpp"

/// The rows a host-code file covers: the active lines, at least 1 and at most
/// the picture's rows.
inline int HostRows(const Picture& picture, const ColourAnswers& answers) {
  return std::clamp<int>(answers.ActiveLines, 1, picture.Rows);
}

/// What the walk writes at most for one cell, and besides the cells for one row.
inline constexpr std::size_t kMostCodeBytesPerCell = 16;
inline constexpr std::size_t kMostCodeBytesPerRow = 32;

/// A blank that shows nothing on a cleared screen: its background is black
/// (with iCE colours bit 7 is a background too).
constexpr bool HiddenBlank(std::uint8_t ch, std::uint8_t attr, std::uint8_t backgroundBits) {
  return (ch == 0 || ch == ' ' || ch == 0xFF) && (attr & backgroundBits) == 0;
}

/// The attribute before any code: the walk writes a full code first.
inline constexpr int kNoAttribute = -1;
/// Light grey on black: the colour each file ends in, and the one before a line end that could
/// bring in a row in another background.
inline constexpr std::uint8_t kPlainAttribute = 0x07;

inline char* Put(char* w, std::string_view text) {
  for (const char c : text) *w++ = c;
  return w;
}

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

/// An attribute byte as two hex digits, background then foreground.
inline char* PutHex(char* w, std::uint8_t attr) {
  *w++ = kHexDigits[attr >> 4];
  *w++ = kHexDigits[attr & 0x0F];
  return w;
}

/// The run part of a format's codes (below) for the formats without runs.
struct NoRuns {
  static constexpr bool kRuns = false;
  static char* Run(char* w, std::uint8_t, int) { return w; }
  static bool Lead(std::uint8_t) { return false; }
};

/// A format's codes, as Codes must give them:
///   static char* Clear(char* w);
///   char* Attribute(char* w, int from, std::uint8_t to) const;  // from: kNoAttribute or a byte
///   static char* Character(char* w, std::uint8_t ch);  // the character, its lead written safe
///   static bool BreaksNext(std::uint8_t ch);  // a code must come between it and what follows
///   static char* Refresh(char* w, std::uint8_t attr);  // a code that changes nothing
///   static constexpr bool kRuns;  // runs of one cell go through Run
///   static char* Run(char* w, std::uint8_t ch, int count);  // count 1-255
///   static bool Lead(std::uint8_t ch);  // with kRuns: goes through Run even alone
template <class Codes>
class CodeRowWriter {
 public:
  CodeRowWriter(const Picture& picture, EncoderObserver* observer)
      : picture_(picture), observer_(observer), background_(picture.Ice ? 0xF0 : 0x70) {}

  // Row `row` (0-based) of the picture, from its first cell; last: no line end follows.
  char* Row(char* w, int row, bool last) {
    const std::uint8_t* cells = picture_.Cells.data() + Picture::Offset(row, 0);
    int length = kScreenColumns;
    while (length > 0 && HiddenBlank(cells[length * 2 - 2], cells[length * 2 - 1], background_))
      --length;
    // After a full row the next character decides where the cursor is on
    // every terminal: a row of nothing still writes its first blank.
    if (previousFull_ && length == 0) length = 1;
    w = Cells(w, row, length);
    previousFull_ = length == kScreenColumns;
    if (observer_ != nullptr) observer_->RowDone(row + 1);
    if (!last && !previousFull_) {
      // A row a line end scrolls in takes the current background on some terminals.
      if ((current_ & background_) != 0) w = Code(w, kPlainAttribute);
      EndLine(w);
      *w++ = '\r';
      *w++ = '\n';
      lineStart_ = w;
      breakNext_ = false;
    }
    return w;
  }

  // Every cell of row `row`, for a form that puts the cursor at each row's start.
  char* FullRow(char* w, int row) {
    w = Cells(w, row, kScreenColumns);
    if (observer_ != nullptr) observer_->RowDone(row + 1);
    return w;
  }

  // The end of the file: the colour back to light grey on black.
  char* Finish(char* w) {
    if (current_ != kPlainAttribute) w = Code(w, kPlainAttribute);
    EndLine(w);
    return w;
  }

  void StartLine(const char* w) { lineStart_ = w; }

 private:
  char* Cells(char* w, int row, int length) {
    return observer_ == nullptr ? Walk<false>(w, row, length) : Walk<true>(w, row, length);
  }

  // The walk keeps its values in locals: the stores through w may alias
  // any member, which would have them read again after every byte.
  template <bool kObserved>
  char* Walk(char* w, int row, int length) {
    const std::uint8_t* cells = picture_.Cells.data() + Picture::Offset(row, 0);
    const Codes codes = codes_;
    int current = current_;
    bool breakNext = breakNext_;
    for (int column = 0; column < length;) {
      const std::uint8_t ch = cells[column * 2];
      const std::uint8_t attr = cells[column * 2 + 1];
      if (attr != current) {
        char* const at = w;
        w = codes.Attribute(w, current, attr);
        current = attr;
        if constexpr (kObserved) Observe(at, w);
      } else if (breakNext) {
        w = Codes::Refresh(w, attr);
      }
      int count = 1;
      if constexpr (Codes::kRuns) {
        // Most cells start no run: two cells alike after this one are looked for first.
        if (column + 2 < length && Same(cells, column, column + 1) &&
            Same(cells, column, column + 2)) {
          count = 3;
          while (column + count < length && count < 255 && Same(cells, column, column + count))
            ++count;
        }
        if (count >= 3 || Codes::Lead(ch)) {
          w = Codes::Run(w, ch, count);
        } else {
          count = 1;
          w = Codes::Character(w, ch);
        }
      } else {
        w = Codes::Character(w, ch);
        breakNext = Codes::BreaksNext(ch);
      }
      if constexpr (kObserved) Done(row, column, count);
      column += count;
    }
    current_ = current;
    breakNext_ = breakNext;
    return w;
  }

  static bool Same(const std::uint8_t* cells, int a, int b) {
    return cells[a * 2] == cells[b * 2] && cells[a * 2 + 1] == cells[b * 2 + 1];
  }

  void Observe(const char* at, const char* w) {
    observer_->EscapeBuilt({at, static_cast<std::size_t>(w - at)}, escapes_++);
  }

  char* Code(char* w, std::uint8_t attr) {
    char* const at = w;
    w = codes_.Attribute(w, current_, attr);
    current_ = attr;
    if (observer_ != nullptr) Observe(at, w);
    return w;
  }

  // The attribute byte of each cell written is the last byte of it processed.
  void Done(int row, int column, int count) {
    if (observer_ == nullptr) return;
    for (int i = 0; i < count; ++i)
      observer_->ByteDone(static_cast<int>(Picture::Offset(row, column + i)) + 1);
  }

  // A line ends, without its line end.
  void EndLine(const char* w) {
    if (observer_ != nullptr) {
      ++lines_;
      observer_->LineEnded(static_cast<int>(w - lineStart_), lines_);
    }
  }

  const Picture& picture_;
  EncoderObserver* observer_;
  Codes codes_;              // a format whose codes come from a table holds it here
  std::uint8_t background_;  // the attribute bits that colour a blank
  int current_ = kNoAttribute;
  bool breakNext_ = false;     // the last character was a lead a code must follow
  bool previousFull_ = false;  // the row before had its 80th cell written
  int escapes_ = 0;
  int lines_ = 0;
  const char* lineStart_ = nullptr;
};

/// The rows-in-order file of the format: its clear screen when asked, the
/// first `rows` rows, the closing colour.
template <class Codes>
std::string CodeRows(const Picture& picture, int rows, bool clear, EncoderObserver* observer) {
  std::string out;
  out.resize(static_cast<std::size_t>(rows) *
                 (kScreenColumns * kMostCodeBytesPerCell + kMostCodeBytesPerRow) +
             kMostCodeBytesPerRow);
  char* const begin = out.data();
  char* w = begin;
  CodeRowWriter<Codes> writer(picture, observer);
  if (clear) w = Codes::Clear(w);
  writer.StartLine(begin);
  for (int row = 0; row < rows; ++row) w = writer.Row(w, row, row + 1 == rows);
  w = writer.Finish(w);
  out.resize(static_cast<std::size_t>(w - begin));
  return out;
}
