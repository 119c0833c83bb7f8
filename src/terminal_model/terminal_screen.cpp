// The terminal models' screen: one machine, its differences taken from the
// policy, and the reading of a file for one screen or for several at once.
// Positions are 0-based here; column 80 is the deferred wrap.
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

// What an SGR sequence does to the attribute, worked out once for every
// screen reading the same bytes: attribute = (attribute & Keep) | Set.
struct SgrEffect {
  std::uint8_t Keep = 0xFF;
  std::uint8_t Set = 0;
  int Unknown = 0;           // codes not understood
  bool EndsInReset = false;  // the last code is 0
};

// One SGR code: attribute = (attribute & Keep) | Set, when Known.
struct SgrCode {
  std::uint8_t Keep = 0xFF;
  std::uint8_t Set = 0;
  bool Known = false;
};

inline constexpr int kSgrCodes = 50;  // every code understood is below this

// The codes a grammar understands.
constexpr std::array<SgrCode, kSgrCodes> SgrCodesOf(bool fullGrammar) {
  std::array<SgrCode, kSgrCodes> codes{};
  codes[0] = {0, kGrey, true};
  codes[1] = {0xFF, 0x08, true};
  codes[5] = {0xFF, 0x80, true};
  for (int c = 0; c < 8; ++c) {
    codes[static_cast<std::size_t>(30 + c)] = {0xF8, static_cast<std::uint8_t>(PcColourOfAnsi(c)),
                                               true};
    codes[static_cast<std::size_t>(40 + c)] = {
        0x8F, static_cast<std::uint8_t>(PcColourOfAnsi(c) << 4), true};
  }
  if (!fullGrammar) {
    codes[7] = {0, 0x70, true};  // the DOS driver's reverse is plain black on grey
    return codes;
  }
  codes[22] = {0xF7, 0, true};
  codes[25] = {0x7F, 0, true};
  codes[39] = {0xF8, kGrey, true};
  codes[49] = {0x8F, 0, true};
  return codes;
}

constexpr std::array<SgrCode, kSgrCodes> kDosSgrCodes = SgrCodesOf(false);
constexpr std::array<SgrCode, kSgrCodes> kFullSgrCodes = SgrCodesOf(true);

// Each code is itself a keep-and-set, so the sequence's codes make one.
SgrEffect SgrEffectOf(const AnsiSequence& seq, bool fullGrammar) {
  const std::array<SgrCode, kSgrCodes>& codes = fullGrammar ? kFullSgrCodes : kDosSgrCodes;
  SgrEffect e;
  for (int i = 0; i < seq.Count; ++i) {
    const int number = seq.Params[static_cast<std::size_t>(i)];
    const SgrCode code = number < kSgrCodes ? codes[static_cast<std::size_t>(number)] : SgrCode{};
    e.Keep = static_cast<std::uint8_t>(e.Keep & code.Keep);
    e.Set = static_cast<std::uint8_t>((e.Set & code.Keep) | code.Set);
    e.Unknown += code.Known ? 0 : 1;
    e.EndsInReset = number == 0;
  }
  return e;
}

// One terminal's screen: what each character, control and sequence does to
// it under the policy. The parsing is Terminals', which may feed several.
class Machine {
 public:
  // The machine works on the caller's screen, which the result is built in;
  // with rows kept, on a canvas of its own until Finish.
  Machine(const TerminalPolicy& policy, TerminalScreen& screen, const CanvasOptions& options)
      : policy_(policy),
        screen_(screen),
        keep_(options.KeepRows > 0),
        keepRows_(std::max(options.KeepRows, kScreenRows)) {
    cells_ = screen.Cells.data();
    marks_ = screen.Marks.data();
    if (keep_) {
      canvas_.resize(static_cast<std::size_t>(kImageBytes));
      canvasMarks_.resize(static_cast<std::size_t>(kScreenCells));
      cells_ = canvas_.data();
      marks_ = canvasMarks_.data();
    }
    Blank(0, kScreenCells - 1, kGrey);
  }

  // The screen's rows and the canvas into the result when rows are kept.
  void Finish(bool insideSequence) {
    screen_.DrawnRows = drawnRows_;
    screen_.InsideSequence = insideSequence;
    if (!keep_) return;
    std::copy_n(cells_ + static_cast<std::ptrdiff_t>(top_) * kRowBytes, kImageBytes,
                screen_.Cells.begin());
    std::copy_n(marks_ + static_cast<std::ptrdiff_t>(top_) * kScreenColumns, kScreenCells,
                screen_.Marks.begin());
    screen_.CanvasRows = top_ + kScreenRows;
    screen_.Canvas = std::move(canvas_);
  }

  // Where the end-of-file byte stopped the text.
  void NoteEndOfFile() { screen_.Seen.EndOfFile = {std::min(Column(), kLastColumn), Row()}; }

  void Unknown() { ++screen_.Seen.UnknownSequences; }

  // Characters in a row, each as Print would draw it.
  void PrintRun(const std::uint8_t* chars, std::size_t count) {
    const std::uint8_t last = chars[count - 1];
    const std::uint8_t mark = restoredColour_ ? kMarkRestoredColour
                              : sgrSeen_      ? 0
                                              : kMarkBeforeColour;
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

  void Print(std::uint8_t ch) { PrintRun(&ch, 1); }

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
        Tab();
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

  // The SGR sequence's colours (the effect worked out for this grammar).
  void Sgr(const SgrEffect& effect) {
    restoredColour_ = false;
    sgrSeen_ = true;
    attr_ = static_cast<std::uint8_t>((attr_ & effect.Keep) | effect.Set);
    cellColour_ = policy_.ResetKeepsCellColour && effect.EndsInReset;
    screen_.Seen.UnknownSequences += effect.Unknown;
  }

  // A CSI sequence other than a plain SGR, which Sgr takes.
  void Csi(const AnsiSequence& seq) {
    if (seq.Private || seq.Intermediate) {
      ++screen_.Seen.UnknownSequences;
      return;
    }
    // Erasing and saving leave the cursor where the character put it.
    if (seq.Final != 's' && seq.Final != 'K') afterColumn80_ = false;
    const int n = seq.Param(0, 1);
    switch (seq.Final) {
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

  // Characters into the cells from cell on, in a row.
  void Draw(std::size_t cell, const std::uint8_t* chars, std::size_t count, std::uint8_t mark) {
    std::uint8_t* const at = cells_ + cell * 2;
    std::uint8_t* const marks = marks_ + cell;
    const std::uint8_t attr = attr_;
    const bool keepColour = cellColour_;  // the characters keep their cell's attribute
    for (std::size_t i = 0; i < count; ++i) {
      at[i * 2] = chars[i];
      at[i * 2 + 1] = keepColour ? at[i * 2 + 1] : attr;
      marks[i] = mark;
    }
  }

  // The canvas's cells from to to (both included) blank in the attribute,
  // their marks cleared.
  void Blank(std::size_t from, std::size_t to, std::uint8_t attribute) {
    std::uint8_t row[kRowBytes];
    for (int i = 0; i < kRowBytes; i += 2) {
      row[i] = ' ';
      row[i + 1] = attribute;
    }
    for (std::size_t cell = from; cell <= to;) {
      const std::size_t n = std::min(to + 1 - cell, static_cast<std::size_t>(kScreenColumns));
      std::memcpy(cells_ + cell * 2, row, n * 2);
      cell += n;
    }
    std::fill_n(marks_ + from, to + 1 - from, std::uint8_t{0});
  }

  void Erase(int fromColumn, int fromRow, int toColumn, int toRow) {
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
    if (to >= from) Blank(from, to, a);
  }

  void Scroll() {
    TerminalObservations& seen = screen_.Seen;
    if (seen.Scrolls++ == 0) seen.ScrollRow = Row();
    if (seen.FirstPrint.Row >= 0) ++seen.ScrollsAfterFirstPrint;
    const std::uint8_t a = policy_.EraseWithAttribute ? kGrey : EraseAttribute();
    if (top_ + kScreenRows < keepRows_) {
      // The canvas grows by a blank row; the screen moves down over it.
      ++top_;
      canvas_.resize(canvas_.size() + static_cast<std::size_t>(kRowBytes));
      canvasMarks_.resize(canvasMarks_.size() + static_cast<std::size_t>(kScreenColumns));
      cells_ = canvas_.data();
      marks_ = canvasMarks_.data();
      Blank(CellIndex(0, kLastRow), CellIndex(kLastColumn, kLastRow), a);
      return;
    }
    if (keepRows_ > kScreenRows) screen_.CanvasFull = true;
    std::uint8_t* const screenCells = cells_ + static_cast<std::size_t>(top_) * kRowBytes;
    std::uint8_t* const screenMarks = marks_ + static_cast<std::size_t>(top_) * kScreenColumns;
    std::memmove(screenCells, screenCells + kRowBytes,
                 static_cast<std::size_t>(kImageBytes - kRowBytes));
    std::memmove(screenMarks, screenMarks + kScreenColumns,
                 static_cast<std::size_t>(kScreenCells - kScreenColumns));
    drawnRows_ = std::max(0, drawnRows_ - 1);
    Blank(CellIndex(0, kLastRow), CellIndex(kLastColumn, kLastRow), a);
  }

  void LineFeed() {
    if (Row() == kLastRow) {
      Scroll();
    } else {
      ++Row();
    }
  }

  // Past column 80 to the next row's start.
  void Wrap() {
    Column() = 0;
    LineFeed();
    ++screen_.Seen.Wraps;
  }

  // A line end right after a character in column 80: the DOS console has
  // wrapped already, the xterm family has not.
  void NoteLineEnd() {
    if (afterColumn80_) ++screen_.Seen.LineEndsAfterColumn80;
    afterColumn80_ = false;
  }

  void Tab() {
    if (policy_.TabWritesBlanks) {
      do Print(' ');
      while (Column() % 8 != 0);
      lastByte_ = 0x09;
    } else if (Column() < kLastColumn) {  // in column 80 (wrap waiting or not) HT does nothing
      Column() = std::min(kLastColumn, (Column() / 8 + 1) * 8);
    }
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

  const TerminalPolicy& policy_;
  TerminalScreen& screen_;
  // The cells (char, attribute) and marks drawn on: the screen's own, or
  // with rows kept the canvas's (the rows kept, then the screen's).
  std::uint8_t* cells_ = nullptr;
  std::uint8_t* marks_ = nullptr;
  std::vector<std::uint8_t> canvas_;
  std::vector<std::uint8_t> canvasMarks_;
  int top_ = 0;      // the canvas row the screen's top row is
  const bool keep_;  // the canvas goes into the result
  const int keepRows_;
  int drawnRows_ = 0;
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

// The bytes read once, through the host and the escape parser, for one or
// more screens of terminals that share the escape grammar and the
// end-of-file rule; each event goes to every screen in turn.
template <std::size_t N>
class Terminals {
 public:
  Terminals(const std::array<Machine*, N>& machines, const TerminalPolicy& policy,
            HostFormat format)
      : machines_(machines),
        parser_(policy.FullGrammar),
        host_(format),
        format_(format),
        fullGrammar_(policy.FullGrammar),
        stops_(policy.EndOfFileStops) {}

  void Run(std::span<const std::uint8_t> bytes) {
    // An ANSI file goes to the terminal as it is, without a host between.
    if (format_ == HostFormat::Ansi) {
      RunAnsi(bytes.data(), bytes.data() + bytes.size());
      return;
    }
    // Text between the host's codes goes to the terminal in runs.
    for (const std::uint8_t *at = bytes.data(), *end = at + bytes.size(); at < end;) {
      if (const std::size_t plain = host_.Plain(at, end); plain > 0) {
        RunAnsi(at, at + plain);
        at += plain;
      } else if (const std::size_t code = host_.WholeCode(at, end, *this); code > 0) {
        at += code;
      } else {
        host_.Push(*at++, *this);
      }
      if (stopped_) return;
    }
    host_.Finish(*this);
  }

  bool InSequence() const { return parser_.InSequence(); }

  // What the host hands on: HostCodeParser's sink.
  void Pass(std::uint8_t byte) {
    if (stopped_) return;
    if (byte == 0x1A && stops_) {
      NoteEndOfFile();
      stopped_ = true;
      return;
    }
    Feed(byte);
  }
  void Glyph(std::uint8_t ch) {
    if (stopped_) return;
    for (Machine* m : machines_) m->Print(ch);
  }
  void Attribute(std::uint8_t mask, std::uint8_t value) {
    for (Machine* m : machines_) m->Attribute(mask, value);
  }
  void Clear() {
    for (Machine* m : machines_) m->Clear();
  }
  void MoveTo(int row, int column) {
    for (Machine* m : machines_) m->MoveTo(row, column);
  }
  void Move(int rows, int columns) {
    for (Machine* m : machines_) m->Move(rows, columns);
  }
  void EraseToEnd() {
    for (Machine* m : machines_) m->EraseToEnd();
  }

  // ANSI bytes: runs of characters and plain CSI sequences go through the
  // parser whole, the other bytes one at a time.
  void RunAnsi(const std::uint8_t* at, const std::uint8_t* end) {
    while (at < end) {
      if (const std::size_t run = parser_.Printable(at, end); run > 0) {
        PrintRun(at, run);
        at += run;
        continue;
      }
      if (const std::uint8_t* const after = parser_.TakeCsi(at, end); after != at) {
        Csi(parser_.Sequence());
        at = after;
        continue;
      }
      const std::uint8_t byte = *at++;
      if (byte == 0x1A && stops_) {
        NoteEndOfFile();
        stopped_ = true;
        return;
      }
      Feed(byte);
    }
  }

  // A byte that reaches the terminals.
  void Feed(std::uint8_t byte) {
    switch (parser_.Push(byte)) {
      case AnsiEvent::None:
        break;
      case AnsiEvent::Print:
        PrintRun(&byte, 1);
        break;
      case AnsiEvent::Control:
        Control(byte);
        break;
      case AnsiEvent::Csi:
        Csi(parser_.Sequence());
        break;
      case AnsiEvent::Escape:
        for (Machine* m : machines_) m->Escape(parser_.Sequence());
        break;
      case AnsiEvent::Unknown:
        for (Machine* m : machines_) m->Unknown();
        break;
    }
  }

  // Events as the parser makes them, for a reading shared with other terminals.
  AnsiParser& Parser() { return parser_; }
  bool Stops() const { return stops_; }
  void PrintRun(const std::uint8_t* chars, std::size_t count) {
    for (Machine* m : machines_) m->PrintRun(chars, count);
  }
  void Control(std::uint8_t byte) {
    for (Machine* m : machines_) m->Control(byte);
  }
  void NoteEndOfFile() {
    for (Machine* m : machines_) m->NoteEndOfFile();
  }
  void Csi(const AnsiSequence& seq) {
    if (seq.Final == 'm' && !seq.Private && !seq.Intermediate) {
      const SgrEffect effect = SgrEffectOf(seq, fullGrammar_);
      for (Machine* m : machines_) m->Sgr(effect);
      return;
    }
    for (Machine* m : machines_) m->Csi(seq);
  }

 private:
  std::array<Machine*, N> machines_;
  AnsiParser parser_;
  HostCodeParser host_;
  HostFormat format_;
  bool fullGrammar_;
  bool stops_;            // an end-of-file byte ends the text
  bool stopped_ = false;  // it came (through the host)
};

// An ANSI file read once for terminals of the two grammars: where both
// parsers are outside any sequence, a run of characters, or a plain CSI
// sequence whose parameters fit in a byte, is the same event in both
// grammars and is taken whole for all the screens; every other byte goes to
// each group's parser on its own. An end-of-file byte ends a group that
// stops on it; the other reads on alone. (full has the ECMA-48 grammar.)
template <std::size_t A, std::size_t B>
void RunAnsiShared(Terminals<A>& dos, Terminals<B>& full, const std::uint8_t* at,
                   const std::uint8_t* end) {
  AnsiParser& parser = full.Parser();
  while (at < end) {
    if (!dos.InSequence() && !full.InSequence()) {
      if (const std::size_t run = parser.Printable(at, end); run > 0) {
        dos.PrintRun(at, run);
        full.PrintRun(at, run);
        at += run;
        continue;
      }
      if (const std::uint8_t* const after = parser.TakeCsi(at, end); after != at) {
        const AnsiSequence& seq = parser.Sequence();
        int all = 0;  // the parameters together (those not given are 0)
        for (const std::uint16_t p : seq.Params) all |= p;
        if (all <= 0xFF) {
          dos.Csi(seq);
          full.Csi(seq);
          at = after;
          continue;
        }
      }
    }
    const std::uint8_t byte = *at++;
    const bool dosEnds = byte == 0x1A && dos.Stops();
    const bool fullEnds = byte == 0x1A && full.Stops();
    dosEnds ? dos.NoteEndOfFile() : dos.Feed(byte);
    fullEnds ? full.NoteEndOfFile() : full.Feed(byte);
    if (dosEnds || fullEnds) {
      if (!dosEnds) dos.RunAnsi(at, end);
      if (!fullEnds) full.RunAnsi(at, end);
      return;
    }
  }
}

}  // namespace

TerminalScreen RunTerminal(const TerminalPolicy& policy, std::span<const std::uint8_t> bytes,
                           HostFormat format, const CanvasOptions& options) {
  TerminalScreen screen;
  Machine machine(policy, screen, options);
  Terminals<1> terminals({&machine}, policy, format);
  terminals.Run(bytes);
  machine.Finish(terminals.InSequence());
  return screen;
}

std::array<TerminalScreen, 3> RunTerminals(const TerminalPolicy& first,
                                           const TerminalPolicy& second,
                                           const TerminalPolicy& third,
                                           std::span<const std::uint8_t> bytes, HostFormat format,
                                           const CanvasOptions& options) {
  const bool pair = second.FullGrammar == third.FullGrammar &&
                    second.EndOfFileStops == third.EndOfFileStops &&
                    first.FullGrammar != second.FullGrammar;
  if (!pair) {
    return {RunTerminal(first, bytes, format, options), RunTerminal(second, bytes, format, options),
            RunTerminal(third, bytes, format, options)};
  }
  std::array<TerminalScreen, 3> screens;
  Machine a(first, screens[0], options);
  Machine b(second, screens[1], options);
  Machine c(third, screens[2], options);
  Terminals<1> alone({&a}, first, format);
  Terminals<2> others({&b, &c}, second, format);
  if (format == HostFormat::Ansi) {
    // The DOS grammar's group first, whichever grammar comes first.
    if (!first.FullGrammar) {
      RunAnsiShared(alone, others, bytes.data(), bytes.data() + bytes.size());
    } else {
      RunAnsiShared(others, alone, bytes.data(), bytes.data() + bytes.size());
    }
  } else {
    alone.Run(bytes);
    others.Run(bytes);
  }
  a.Finish(alone.InSequence());
  b.Finish(others.InSequence());
  c.Finish(others.InSequence());
  return screens;
}
