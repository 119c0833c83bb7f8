// The terminal models' screen: one machine, its differences taken from the
// policy. Positions are 0-based here; column 80 is the deferred wrap.
#include "terminal_model/terminal_screen.hpp"

#include <algorithm>
#include <cstring>

#include "platform/pc_colours.hpp"
#include "terminal_model/ansi_parser.hpp"
#include "terminal_model/host_code_parser.hpp"

namespace {

constexpr int kLastColumn = kScreenColumns - 1;
constexpr int kLastRow = kScreenRows - 1;
constexpr std::uint8_t kGrey = kLightGrey;  // light grey on black, as an attribute

class Machine {
 public:
  // The machine works on the caller's screen, which the result is built in.
  Machine(const TerminalPolicy& policy, HostFormat format, TerminalScreen& screen,
          const CanvasOptions& options)
      : policy_(policy),
        parser_(policy.FullGrammar),
        host_(format),
        format_(format),
        screen_(screen),
        keep_(options.KeepRows > 0),
        keepRows_(std::max(options.KeepRows, kScreenRows)) {
    cells_.resize(static_cast<std::size_t>(kImageBytes));
    marks_.resize(static_cast<std::size_t>(kScreenCells));
    for (std::size_t i = 0; i < cells_.size(); i += 2) {
      cells_[i] = ' ';
      cells_[i + 1] = kGrey;
    }
  }

  // The screen's rows into the result, and the canvas when rows are kept.
  void Finish() {
    const auto screenStart = static_cast<std::size_t>(top_) * kRowBytes;
    std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(screenStart), kImageBytes,
                screen_.Cells.begin());
    std::copy_n(marks_.begin() + static_cast<std::ptrdiff_t>(top_) * kScreenColumns, kScreenCells,
                screen_.Marks.begin());
    screen_.DrawnRows = drawnRows_;
    screen_.InsideSequence = parser_.InSequence();
    if (!keep_) return;
    screen_.CanvasRows = top_ + kScreenRows;
    screen_.Canvas = std::move(cells_);
  }

  void Run(std::span<const std::uint8_t> bytes) {
    // An ANSI file goes to the terminal as it is, without a host between.
    if (format_ == HostFormat::Ansi) {
      for (const std::uint8_t byte : bytes) {
        if (byte == 0x1A && policy_.EndOfFileStops) {
          NoteEndOfFile();
          return;
        }
        Feed(byte);
      }
      return;
    }
    for (const std::uint8_t byte : bytes) {
      host_.Push(byte, *this);
      if (stopped_) return;
    }
    host_.Finish(*this);
  }

  // What the host hands on: HostCodeParser's sink.
  void Pass(std::uint8_t byte) {
    if (stopped_) return;
    if (byte == 0x1A && policy_.EndOfFileStops) {
      NoteEndOfFile();
      stopped_ = true;
      return;
    }
    Feed(byte);
  }

  // Where the end-of-file byte stopped the text.
  void NoteEndOfFile() { screen_.Seen.EndOfFile = {std::min(Column(), kLastColumn), Row()}; }

  // A byte that reaches the terminal.
  void Feed(std::uint8_t byte) {
    switch (parser_.Push(byte)) {
      case AnsiEvent::None:
        break;
      case AnsiEvent::Print:
        Print(byte);
        break;
      case AnsiEvent::Control:
        Control(byte);
        break;
      case AnsiEvent::Csi:
        Csi(parser_.Sequence());
        break;
      case AnsiEvent::Escape:
        Escape(parser_.Sequence());
        break;
      case AnsiEvent::Unknown:
        ++screen_.Seen.UnknownSequences;
        break;
    }
  }
  void Glyph(std::uint8_t ch) {
    if (!stopped_) Print(ch);
  }
  // The host sends the whole attribute, as a colour escape would set it.
  void Attribute(std::uint8_t mask, std::uint8_t value) {
    attr_ = static_cast<std::uint8_t>((attr_ & ~mask) | value);
    restoredColour_ = false;
    sgrSeen_ = true;
    cellColour_ = false;
  }
  // The host's clear screen: ESC "[2J" and ESC "[H".
  void Clear() {
    Erase(0, 0, kLastColumn, kLastRow);
    screen_.Cursor = {0, 0};
    afterColumn80_ = false;
  }
  void MoveTo(int row, int column) {
    Row() = std::clamp(row, 1, kScreenRows) - 1;
    Column() = std::clamp(column, 1, kScreenColumns) - 1;
    afterColumn80_ = false;
  }
  void Move(int rows, int columns) {
    Row() = std::clamp(Row() + rows, 0, kLastRow);
    Column() = std::clamp(std::min(Column(), kLastColumn) + columns, 0, kLastColumn);
    afterColumn80_ = false;
  }
  void EraseToEnd() { EraseLine(0); }

 private:
  int& Column() { return screen_.Cursor.Column; }
  int& Row() { return screen_.Cursor.Row; }

  // Rows are counted from the screen's top row, which is the canvas's row top_.
  std::size_t CellIndex(int column, int row) const {
    return static_cast<std::size_t>((top_ + row) * kScreenColumns + column);
  }

  std::uint8_t EraseAttribute() const {
    return policy_.EraseWithAttribute ? attr_ : static_cast<std::uint8_t>((attr_ & 0x70) | kGrey);
  }

  void Put(int column, int row, std::uint8_t ch, std::uint8_t attribute, std::uint8_t mark) {
    const std::size_t cell = CellIndex(column, row);
    cells_[cell * 2] = ch;
    cells_[cell * 2 + 1] = attribute;
    marks_[cell] = mark;
  }

  void Erase(int fromColumn, int fromRow, int toColumn, int toRow) {
    const std::uint8_t a = EraseAttribute();
    // A first character erased before anything scrolled was never part of
    // what the file shows: the next one is the first.
    TerminalObservations& seen = screen_.Seen;
    if (seen.FirstPrint.Row >= 0 && seen.Scrolls == 0) {
      const std::size_t first = CellIndex(seen.FirstPrint.Column, seen.FirstPrint.Row);
      if (first >= CellIndex(fromColumn, fromRow) && first <= CellIndex(toColumn, toRow))
        seen.FirstPrint = {};
    }
    for (std::size_t cell = CellIndex(fromColumn, fromRow); cell <= CellIndex(toColumn, toRow);
         ++cell) {
      cells_[cell * 2] = ' ';
      cells_[cell * 2 + 1] = a;
      marks_[cell] = 0;
    }
  }

  void Scroll() {
    TerminalObservations& seen = screen_.Seen;
    if (seen.Scrolls++ == 0) seen.ScrollRow = Row();
    if (seen.FirstPrint.Row >= 0) ++seen.ScrollsAfterFirstPrint;
    const std::uint8_t a = policy_.EraseWithAttribute ? kGrey : EraseAttribute();
    if (top_ + kScreenRows < keepRows_) {
      // The canvas grows by a blank row; the screen moves down over it.
      ++top_;
      std::uint8_t row[kRowBytes];
      for (int c = 0; c < kRowBytes; c += 2) {
        row[c] = ' ';
        row[c + 1] = a;
      }
      cells_.insert(cells_.end(), row, row + kRowBytes);
      marks_.resize(marks_.size() + static_cast<std::size_t>(kScreenColumns));
      return;
    }
    if (keepRows_ > kScreenRows) screen_.CanvasFull = true;
    std::uint8_t* const screenCells = cells_.data() + static_cast<std::size_t>(top_) * kRowBytes;
    std::uint8_t* const screenMarks =
        marks_.data() + static_cast<std::size_t>(top_) * kScreenColumns;
    std::memmove(screenCells, screenCells + kRowBytes,
                 static_cast<std::size_t>(kImageBytes - kRowBytes));
    std::memmove(screenMarks, screenMarks + kScreenColumns,
                 static_cast<std::size_t>(kScreenCells - kScreenColumns));
    drawnRows_ = std::max(0, drawnRows_ - 1);
    for (int c = 0; c < kScreenColumns; ++c) Put(c, kLastRow, ' ', a, 0);
  }

  void LineFeed() {
    if (Row() == kLastRow) {
      Scroll();
    } else {
      ++Row();
    }
  }

  // A line end right after a character in column 80: the DOS console has
  // wrapped already, the xterm family has not.
  void NoteLineEnd() {
    if (afterColumn80_) ++screen_.Seen.LineEndsAfterColumn80;
    afterColumn80_ = false;
  }

  void Print(std::uint8_t ch) {
    if (Column() == kScreenColumns) {  // the deferred wrap
      Column() = 0;
      LineFeed();
      ++screen_.Seen.Wraps;
    }
    TerminalObservations& seen = screen_.Seen;
    if (seen.FirstPrint.Row < 0) seen.FirstPrint = screen_.Cursor;
    const std::uint8_t attribute = cellColour_ ? cells_[CellIndex(Column(), Row()) * 2 + 1] : attr_;
    drawnRows_ = std::max(drawnRows_, top_ + Row() + 1);
    const std::uint8_t mark = restoredColour_ ? kMarkRestoredColour
                              : sgrSeen_      ? 0
                                              : kMarkBeforeColour;
    Put(Column(), Row(), ch, attribute, mark);
    afterColumn80_ = Column() == kLastColumn;
    if (++Column() == kScreenColumns && !policy_.DeferredWrap) {
      Column() = 0;
      LineFeed();
      ++seen.Wraps;
    }
    lastByte_ = ch;
  }

  void Control(std::uint8_t byte) {
    const std::uint8_t before = lastByte_;
    lastByte_ = byte;
    const bool drawn = policy_.ControlGlyphs && byte != 0x07 && byte != 0x08 && byte != 0x09;
    if (byte != 0x0D && byte != 0x0A && !drawn) ++screen_.Seen.UndrawnControls;
    switch (byte) {
      case 0x07:  // the bell draws nothing
        return;
      case 0x08:
        // With a wrap waiting, BS only takes it back (tmux).
        Column() = Column() == kScreenColumns ? kLastColumn : std::max(0, Column() - 1);
        afterColumn80_ = false;
        return;
      case 0x09:
        if (policy_.TabWritesBlanks) {
          do Print(' ');
          while (Column() % 8 != 0);
          lastByte_ = byte;
        } else if (Column() < kLastColumn) {  // in column 80 (wrap waiting or not) HT does nothing
          Column() = std::min(kLastColumn, (Column() / 8 + 1) * 8);
        }
        return;
      case 0x0D:
        NoteLineEnd();
        Column() = 0;
        return;
      case 0x0A:
        NoteLineEnd();
        if (policy_.LineFeedReturns && before != 0x0D) Column() = 0;
        LineFeed();
        return;
      case 0x0B:
      case 0x0C:
        if (!policy_.ControlGlyphs) {
          NoteLineEnd();
          LineFeed();
          return;
        }
        break;
      default:
        break;
    }
    if (policy_.ControlGlyphs) Print(byte);
  }

  void Save() {
    saved_ = screen_.Cursor;
    savedAttr_ = attr_;
  }

  void Restore() {
    screen_.Cursor = saved_;
    Column() = std::min(Column(), kLastColumn);
    afterColumn80_ = false;
    if (!policy_.RestoreColours || savedAttr_ == attr_) return;
    attr_ = savedAttr_;
    restoredColour_ = true;
    if (screen_.Seen.RestoredColours++ == 0) screen_.Seen.FirstRestore = screen_.Cursor;
  }

  void Sgr(const AnsiSequence& seq) {
    restoredColour_ = false;
    sgrSeen_ = true;
    for (int i = 0; i < seq.Count; ++i) {
      const int code = seq.Params[static_cast<std::size_t>(i)];
      cellColour_ = policy_.ResetKeepsCellColour && code == 0;
      if (code == 0) {
        attr_ = kGrey;
      } else if (code == 1) {
        attr_ |= 0x08;
      } else if (code == 5) {
        attr_ |= 0x80;
      } else if (code >= 30 && code <= 37) {
        attr_ = static_cast<std::uint8_t>((attr_ & 0xF8) | PcColourOfAnsi(code - 30));
      } else if (code >= 40 && code <= 47) {
        attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | PcColourOfAnsi(code - 40) << 4);
      } else if (code == 7 && !policy_.FullGrammar) {
        attr_ = 0x70;  // the DOS driver's reverse is plain black on grey
      } else if (code == 22 && policy_.FullGrammar) {
        attr_ &= 0xF7;
      } else if (code == 25 && policy_.FullGrammar) {
        attr_ &= 0x7F;
      } else if (code == 39 && policy_.FullGrammar) {
        attr_ = static_cast<std::uint8_t>((attr_ & 0xF8) | kGrey);
      } else if (code == 49 && policy_.FullGrammar) {
        attr_ &= 0x8F;
      } else {
        ++screen_.Seen.UnknownSequences;
      }
    }
  }

  void EraseDisplay(int mode) {
    if (policy_.WholeEraseOnly) {
      Erase(0, 0, kLastColumn, kLastRow);
      drawnRows_ = std::min(drawnRows_, top_);
      screen_.Cursor = {0, 0};
      return;
    }
    // With a wrap waiting the cursor is past the row's last cell: erasing
    // from it leaves that row alone (tmux), erasing up to it takes the whole row.
    const int column = std::min(Column(), kLastColumn);
    if (mode == 0 && Column() == kScreenColumns) {
      if (Row() < kLastRow) Erase(0, Row() + 1, kLastColumn, kLastRow);
    } else if (mode == 0) {
      Erase(column, Row(), kLastColumn, kLastRow);
    } else if (mode == 1) {
      Erase(0, 0, column, Row());
    } else if (mode == 2 || mode == 3) {
      Erase(0, 0, kLastColumn, kLastRow);
      drawnRows_ = std::min(drawnRows_, top_);
      if (mode == 2 && policy_.ClearHomes) screen_.Cursor = {0, 0};
    } else {
      ++screen_.Seen.UnknownSequences;
    }
  }

  void EraseLine(int mode) {
    const int column = std::min(Column(), kLastColumn);
    if (policy_.WholeEraseOnly || mode == 0) {
      if (Column() < kScreenColumns) Erase(column, Row(), kLastColumn, Row());
    } else if (mode == 1) {
      Erase(0, Row(), column, Row());
    } else if (mode == 2) {
      Erase(0, Row(), kLastColumn, Row());
    } else {
      ++screen_.Seen.UnknownSequences;
    }
  }

  void Csi(const AnsiSequence& seq) {
    if (seq.Private || seq.Intermediate) {
      ++screen_.Seen.UnknownSequences;
      return;
    }
    // Colours, erasing and saving leave the cursor where the character put it.
    if (seq.Final != 'm' && seq.Final != 's' && seq.Final != 'K') afterColumn80_ = false;
    const int n = seq.Param(0, 1);
    switch (seq.Final) {
      case 'm':
        Sgr(seq);
        return;
      case 'H':
      case 'f':
        Row() = std::min(n, kScreenRows) - 1;
        Column() = std::min(seq.Param(1, 1), kScreenColumns) - 1;
        return;
      case 'A':
        Row() = std::max(0, Row() - n);
        Column() = std::min(Column(), kLastColumn);
        return;
      case 'B':
        Row() = std::min(kLastRow, Row() + n);
        Column() = std::min(Column(), kLastColumn);
        return;
      case 'C':
        Column() = std::min(kLastColumn, std::min(Column(), kLastColumn) + n);
        return;
      case 'D':  // counted from column 81 when a wrap waits (tmux)
        Column() = std::max(0, Column() - n);
        return;
      case 'J':
        EraseDisplay(seq.Param(0, 0));
        return;
      case 'K':
        EraseLine(seq.Param(0, 0));
        return;
      case 's':
        Save();
        return;
      case 'u':
        Restore();
        return;
      default:
        ++screen_.Seen.UnknownSequences;
        return;
    }
  }

  void Escape(const AnsiSequence& seq) {
    if (!seq.Intermediate && seq.Final == '7') {
      Save();
    } else if (!seq.Intermediate && seq.Final == '8') {
      Restore();
    } else {
      ++screen_.Seen.UnknownSequences;
    }
  }

  const TerminalPolicy& policy_;
  AnsiParser parser_;
  HostCodeParser host_;
  HostFormat format_;
  TerminalScreen& screen_;
  std::vector<std::uint8_t> cells_;  // the canvas: rows kept, then the screen's
  std::vector<std::uint8_t> marks_;
  int top_ = 0;      // the canvas row the screen's top row is
  const bool keep_;  // the canvas goes into the result
  const int keepRows_;
  int drawnRows_ = 0;
  bool stopped_ = false;  // the end-of-text byte came
  std::uint8_t attr_ = kGrey;
  CellPosition saved_{0, 0};
  std::uint8_t savedAttr_ = kGrey;
  bool restoredColour_ = false;  // the current colour came back with ESC "[u"
  bool sgrSeen_ = false;         // a colour escape came
  // Characters keep their cell's attribute (the DOS driver before its first
  // SGR and after a plain reset).
  bool cellColour_ = policy_.ResetKeepsCellColour;
  bool afterColumn80_ = false;  // the last character went into column 80
  std::uint8_t lastByte_ = 0;   // the last character or control, for LF after CR
};

}  // namespace

TerminalScreen RunTerminal(const TerminalPolicy& policy, std::span<const std::uint8_t> bytes,
                           HostFormat format, const CanvasOptions& options) {
  TerminalScreen screen;
  Machine machine(policy, format, screen, options);
  machine.Run(bytes);
  machine.Finish();
  return screen;
}
