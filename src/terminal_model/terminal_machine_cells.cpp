// The machine's cells: drawing characters, blanking, and the rows that
// scroll off, kept on a canvas when asked.
#include <algorithm>
#include <bit>
#include <cstring>

#include "terminal_model/terminal_machine.hpp"

// The machine works on the caller's screen, which the result is built in;
// with rows kept, on a canvas of its own until Finish.
TerminalMachine::TerminalMachine(const TerminalPolicy& policy, TerminalScreen& screen,
                                 const CanvasOptions& options)
    : policy_(policy),
      screen_(screen),
      rows_(std::clamp(options.Rows, 1, kScreenRows)),
      lastRow_(rows_ - 1),
      keep_(options.KeepRows > 0),
      keepRows_(std::max(options.KeepRows, rows_)) {
  cells_ = screen.Cells.data();
  marks_ = screen.Marks.data();
  if (keep_) {
    canvas_.resize(static_cast<std::size_t>(kImageBytes));
    canvasMarks_.resize(static_cast<std::size_t>(kScreenCells));
    cells_ = canvas_.data();
    marks_ = canvasMarks_.data();
  }
  Blank(0, kScreenCells - 1, kGrey);
  fresh_ = true;
}

// The screen's rows and the canvas into the result when rows are kept.
void TerminalMachine::Finish(bool insideSequence) {
  screen_.DrawnRows = drawnRows_;
  screen_.InsideSequence = insideSequence;
  if (approximated_) {
    const std::uint8_t* const marks = marks_;
    const std::uint8_t* const end =
        marks_ + static_cast<std::ptrdiff_t>(top_ + kScreenRows) * kScreenColumns;
    screen_.Seen.ApproximatedCells = static_cast<int>(
        std::count_if(marks, end, [](std::uint8_t m) { return (m & kMarkApproximated) != 0; }));
  }
  if (!keep_) return;
  std::copy_n(cells_ + static_cast<std::ptrdiff_t>(top_) * kRowBytes, kImageBytes,
              screen_.Cells.begin());
  std::copy_n(marks_ + static_cast<std::ptrdiff_t>(top_) * kScreenColumns, kScreenCells,
              screen_.Marks.begin());
  screen_.CanvasRows = top_ + rows_;
  screen_.Canvas = std::move(canvas_);
}

void TerminalMachine::TakeStateOf(const TerminalMachine& leader) {
  screen_ = leader.screen_;
  canvas_ = leader.canvas_;
  canvasMarks_ = leader.canvasMarks_;
  cells_ = keep_ ? canvas_.data() : screen_.Cells.data();
  marks_ = keep_ ? canvasMarks_.data() : screen_.Marks.data();
  top_ = leader.top_;
  drawnRows_ = leader.drawnRows_;
  attr_ = leader.attr_;
  saved_ = leader.saved_;
  savedAttr_ = leader.savedAttr_;
  savedBase_ = leader.savedBase_;
  colourMark_ = leader.colourMark_;
  cellColour_ = leader.cellColour_;
  afterColumn80_ = leader.afterColumn80_;
  lastByte_ = leader.lastByte_;
  approximate_ = leader.approximate_;
  approximateMark_ = leader.approximateMark_;
  approximated_ = leader.approximated_;
  iceSwitches_ = leader.iceSwitches_;
  anyDrawn_ = leader.anyDrawn_;
  fresh_ = leader.fresh_;
}

// PrintRun's runs that reach column 80 or keep their cells' colours.
void TerminalMachine::PrintAcross(const std::uint8_t* chars, std::size_t count) {
  // A ♪ drawn (13, from UTF-8 art) is no CR before a line feed.
  const std::uint8_t last = chars[count - 1] == 0x0D ? 0 : chars[count - 1];
  const std::uint8_t mark = colourMark_ | approximateMark_;
  TerminalObservations& seen = screen_.Seen;
  const int column = Column();
  if (column + static_cast<int>(count) < kScreenColumns) {  // the run ends inside the row
    if (seen.FirstPrint.Row < 0) seen.FirstPrint = screen_.Cursor;
    drawnRows_ = std::max(drawnRows_, top_ + Row() + 1);
    Draw(CellIndex(column, Row()), chars, count, mark);
    Column() = column + static_cast<int>(count);
    afterColumn80_ = false;
    lastByte_ = last;
    return;
  }
  while (count > 0) {
    if (Column() == kScreenColumns) Wrap();  // the deferred wrap
    if (seen.FirstPrint.Row < 0) seen.FirstPrint = screen_.Cursor;
    const auto n = std::min(count, static_cast<std::size_t>(kScreenColumns - Column()));
    drawnRows_ = std::max(drawnRows_, top_ + Row() + 1);
    Draw(CellIndex(Column(), Row()), chars, n, mark);
    Column() += static_cast<int>(n);
    afterColumn80_ = Column() == kScreenColumns;
    if (Column() == kScreenColumns && !policy_.DeferredWrap) Wrap();
    chars += n;
    count -= n;
  }
  lastByte_ = last;
}

// Characters into the cells from cell on, in a row.
void TerminalMachine::Draw(std::size_t cell, const std::uint8_t* chars, std::size_t count,
                           std::uint8_t mark) {
  std::uint8_t* const at = cells_ + cell * 2;
  std::uint8_t* const marks = marks_ + cell;
  const std::uint8_t attr = attr_;
  anyDrawn_ = true;
  const bool keepColour = cellColour_;             // the characters keep their cell's attribute
  if (keepColour && approximated_) [[unlikely]] {  // and its approximation
    for (std::size_t i = 0; i < count; ++i) {
      at[i * 2] = chars[i];
      marks[i] = static_cast<std::uint8_t>(mark | (marks[i] & kMarkApproximated));
    }
    return;
  }
  if (keepColour) {
    for (std::size_t i = 0; i < count; ++i) {
      at[i * 2] = chars[i];
      marks[i] = mark;
    }
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    at[i * 2] = chars[i];
    at[i * 2 + 1] = attr;
    marks[i] = mark;
  }
}

// The canvas's cells from to to (both included) blank in the attribute,
// their marks cleared.
void TerminalMachine::Blank(std::size_t from, std::size_t to, std::uint8_t attribute,
                            std::uint8_t mark) {
  // A clear screen first thing finds the cells as they began.
  if (fresh_ && !anyDrawn_ && from == 0 && to == kScreenCells - 1 && attribute == kGrey &&
      mark == 0)
    return;
  fresh_ = false;
  // Four cells at a time, as a little-endian word lays them out.
  static_assert(std::endian::native == std::endian::little);
  const std::uint64_t cell = static_cast<std::uint64_t>(' ' | attribute << 8);
  const std::uint64_t cells = cell * 0x0001000100010001u;
  std::uint8_t* const at = cells_ + from * 2;
  const std::size_t bytes = (to + 1 - from) * 2;
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) std::memcpy(at + i, &cells, 8);
  for (; i < bytes; i += 2) {
    at[i] = ' ';
    at[i + 1] = attribute;
  }
  std::fill_n(marks_ + from, to + 1 - from, mark);
}

void TerminalMachine::Erase(int fromColumn, int fromRow, int toColumn, int toRow) {
  const std::uint8_t a = EraseAttribute();
  // A first character erased before anything scrolled was never part of
  // what the file shows: the next one is the first.
  TerminalObservations& seen = screen_.Seen;
  const std::size_t from = CellIndex(fromColumn, fromRow);
  const std::size_t to = CellIndex(toColumn, toRow);
  if (seen.FirstPrint.Row >= 0 && seen.Scrolls == 0) {
    const std::size_t first = CellIndex(seen.FirstPrint.Column, seen.FirstPrint.Row);
    if (first >= from && first <= to) seen.FirstPrint = {};
  }
  if (to >= from) Blank(from, to, a, EraseMark());
}

void TerminalMachine::Scroll() {
  fresh_ = false;
  TerminalObservations& seen = screen_.Seen;
  if (seen.Scrolls++ == 0) seen.ScrollRow = Row();
  if (seen.FirstPrint.Row >= 0) ++seen.ScrollsAfterFirstPrint;
  const std::uint8_t a = policy_.EraseWithAttribute ? kGrey : EraseAttribute();
  const std::uint8_t mark = policy_.EraseWithAttribute ? 0 : EraseMark();
  if (top_ + rows_ < keepRows_) {
    // The canvas grows by a blank row; the screen moves down over it.
    ++top_;
    canvas_.resize(canvas_.size() + static_cast<std::size_t>(kRowBytes));
    canvasMarks_.resize(canvasMarks_.size() + static_cast<std::size_t>(kScreenColumns));
    cells_ = canvas_.data();
    marks_ = canvasMarks_.data();
    Blank(CellIndex(0, lastRow_), CellIndex(kLastColumn, lastRow_), a, mark);
    return;
  }
  if (keepRows_ > rows_) screen_.CanvasFull = true;
  std::uint8_t* const screenCells = cells_ + static_cast<std::size_t>(top_) * kRowBytes;
  std::uint8_t* const screenMarks = marks_ + static_cast<std::size_t>(top_) * kScreenColumns;
  std::memmove(screenCells, screenCells + kRowBytes,
               static_cast<std::size_t>((rows_ - 1) * kRowBytes));
  std::memmove(screenMarks, screenMarks + kScreenColumns,
               static_cast<std::size_t>((rows_ - 1) * kScreenColumns));
  drawnRows_ = std::max(0, drawnRows_ - 1);
  Blank(CellIndex(0, lastRow_), CellIndex(kLastColumn, lastRow_), a, mark);
}

void TerminalMachine::LineFeed() {
  if (Row() == lastRow_) {
    Scroll();
  } else {
    ++Row();
  }
}

// Past column 80 to the next row's start.
void TerminalMachine::Wrap() {
  Column() = 0;
  LineFeed();
  ++screen_.Seen.Wraps;
}
