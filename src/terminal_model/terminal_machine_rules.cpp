// The machine's rules that differ by terminal: controls, cursor sequences,
// erasing, tabs, and saving and restoring the cursor, each as the policy says.
#include "terminal_model/terminal_machine.hpp"

// The host sends the whole attribute, as a colour escape would set it.
void TerminalMachine::Attribute(std::uint8_t mask, std::uint8_t value) {
  attr_ = static_cast<std::uint8_t>((attr_ & ~mask) | value);
  if (approximate_ != 0) {
    if (mask & 0x0F) approximate_ &= static_cast<std::uint8_t>(~kApproximateForeground);
    if (mask & 0x70) approximate_ &= static_cast<std::uint8_t>(~kApproximateBackground);
    approximateMark_ = approximate_ != 0 ? kMarkApproximated : 0;
  }
  colourMark_ = 0;
  cellColour_ = false;
}

// The host's clear screen: ESC "[2J" and ESC "[H".
void TerminalMachine::Clear() {
  Erase(0, 0, kLastColumn, lastRow_);
  screen_.Cursor = {0, 0};
  afterColumn80_ = false;
}

void TerminalMachine::MoveTo(int row, int column) {
  Row() = std::clamp(row, 1, rows_) - 1;
  Column() = std::clamp(column, 1, kScreenColumns) - 1;
  afterColumn80_ = false;
}

void TerminalMachine::Move(int rows, int columns) {
  Row() = std::clamp(Row() + rows, 0, lastRow_);
  Column() = std::clamp(std::min(Column(), kLastColumn) + columns, 0, kLastColumn);
  afterColumn80_ = false;
}

void TerminalMachine::Control(std::uint8_t byte) {
  const std::uint8_t before = lastByte_;
  lastByte_ = byte;
  const ControlAction action = policy_.Controls[ControlRow(byte)];
  switch (action) {
    case ControlAction::Glyph:
      Print(byte);
      return;
    case ControlAction::Return:
      NoteLineEnd();
      Column() = 0;
      return;
    case ControlAction::LineFeed:
    case ControlAction::NewLine:
      if (byte != 0x0A) ++screen_.Seen.UndrawnControls;  // VT and FF as line feeds
      NoteLineEnd();
      if (action == ControlAction::NewLine && before != 0x0D) Column() = 0;
      // xterm.js drops a waiting wrap: the cursor stays in column 80.
      if (!policy_.MovesFromColumn81) Column() = std::min(Column(), kLastColumn);
      LineFeed();
      return;
    default:
      break;
  }
  ++screen_.Seen.UndrawnControls;
  switch (action) {
    case ControlAction::Back:
      // With a wrap waiting, BS only takes it back (tmux), or counts from
      // column 80 (xterm.js).
      Column() = Column() == kScreenColumns && policy_.MovesFromColumn81
                     ? kLastColumn
                     : std::max(0, std::min(Column(), kLastColumn) - 1);
      afterColumn80_ = false;
      return;
    case ControlAction::Tab:
    case ControlAction::TabBlanks:
      Tab();
      return;
    case ControlAction::Clear:
      Clear();
      drawnRows_ = std::min(drawnRows_, top_);
      return;
    default:  // ignored; the end of the text is the feed's
      return;
  }
}

// The SGR sequence's colours (the effect worked out for this grammar).
void TerminalMachine::Sgr(const SgrEffect& effect) {
  colourMark_ = 0;
  attr_ = static_cast<std::uint8_t>((attr_ & effect.Keep) | effect.Set);
  cellColour_ = policy_.ResetKeepsCellColour && effect.EndsInReset;
  screen_.Seen.UnknownSequences += effect.Unknown;
  if ((approximate_ | effect.ApproximateSet) != 0) [[unlikely]]
    TakeApproximation(effect);
}

// Colours beyond the sixteen, as the art reader reads them.
void TerminalMachine::TakeApproximation(const SgrEffect& effect) {
  const int keep = ((effect.Keep & 0x07) == 0x07 ? kApproximateForeground : 0) |
                   ((effect.Keep & 0x70) == 0x70 ? kApproximateBackground : 0);
  constexpr int kColours = kApproximateForeground | kApproximateBackground;
  approximate_ =
      static_cast<std::uint8_t>((approximate_ & keep) | (effect.ApproximateSet & kColours));
  approximateMark_ = approximate_ != 0 ? kMarkApproximated : 0;
  approximated_ = approximated_ || approximate_ != 0;
  if (effect.ApproximateSet & kBrightBackgroundTaken) screen_.Seen.BrightBackground = true;
}

// A CSI sequence other than a plain SGR, which Sgr takes.
void TerminalMachine::Csi(const AnsiSequence& seq) {
  if (policy_.IceSwitches && seq.Private && !seq.Intermediate && seq.Final == 'h' &&
      seq.Count == 1 && (seq.Params[0] == 33 || seq.Params[0] == 35)) {
    iceSwitches_ |= seq.Params[0] == 33 ? 1 : 2;
    // Each cell keeps the look it was drawn with: only switches before the
    // first character make the whole picture blink-free.
    if (!anyDrawn_) screen_.Seen.IceColours = iceSwitches_ == 3;
    return;
  }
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
      Row() = std::min(n, rows_) - 1;
      Column() = std::min(seq.Param(1, 1), kScreenColumns) - 1;
      return;
    case 'A':
      Row() = std::max(0, Row() - n);
      Column() = std::min(Column(), kLastColumn);
      return;
    case 'B':
      Row() = std::min(lastRow_, Row() + n);
      Column() = std::min(Column(), kLastColumn);
      return;
    case 'C':
      Column() = std::min(kLastColumn, std::min(Column(), kLastColumn) + n);
      return;
    case 'D':  // counted from column 81 when a wrap waits (tmux), else from 80
      Column() =
          std::max(0, (policy_.MovesFromColumn81 ? Column() : std::min(Column(), kLastColumn)) - n);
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

void TerminalMachine::Escape(const AnsiSequence& seq) {
  if (!seq.Intermediate && seq.Final == '7') {
    Save();
  } else if (!seq.Intermediate && seq.Final == '8') {
    Restore();
  } else {
    ++screen_.Seen.UnknownSequences;
  }
}

std::uint8_t TerminalMachine::EraseAttribute() const {
  return policy_.EraseWithAttribute ? attr_ : static_cast<std::uint8_t>((attr_ & 0x70) | kGrey);
}

std::uint8_t TerminalMachine::EraseMark() const {
  const std::uint8_t taken =
      policy_.EraseWithAttribute ? approximate_ : approximate_ & kApproximateBackground;
  return taken != 0 ? kMarkApproximated : 0;
}

// A line end right after a character in column 80: the DOS console has
// wrapped already, the xterm family has not.
void TerminalMachine::NoteLineEnd() {
  if (afterColumn80_) ++screen_.Seen.LineEndsAfterColumn80;
  afterColumn80_ = false;
}

void TerminalMachine::Tab() {
  if (policy_.Controls[ControlRow(0x09)] == ControlAction::TabBlanks) {
    do Print(' ');
    while (Column() % 8 != 0);
    lastByte_ = 0x09;
  } else if (Column() < kLastColumn) {  // in column 80 (wrap waiting or not) HT does nothing
    Column() = std::min(kLastColumn, (Column() / 8 + 1) * 8);
  }
}

void TerminalMachine::Save() {
  saved_ = screen_.Cursor;
  savedAttr_ = attr_;
  savedBase_ = BufferBase();
}

void TerminalMachine::Restore() {
  screen_.Cursor = saved_;
  // Kept against the buffer: the rows scrolled since lift the row.
  if (policy_.SavedRowInBuffer && savedBase_ != BufferBase()) {
    Row() = std::max(0, Row() + savedBase_ - BufferBase());
    ++screen_.Seen.RestoredHigher;
  }
  Column() = std::min(Column(), kLastColumn);
  afterColumn80_ = false;
  if (!policy_.RestoreColours || savedAttr_ == attr_) return;
  attr_ = savedAttr_;
  colourMark_ = kMarkRestoredColour;
  if (screen_.Seen.RestoredColours++ == 0) screen_.Seen.FirstRestore = screen_.Cursor;
}

void TerminalMachine::EraseDisplay(int mode) {
  if (policy_.WholeEraseOnly) {
    Erase(0, 0, kLastColumn, lastRow_);
    drawnRows_ = std::min(drawnRows_, top_);
    screen_.Cursor = {0, 0};
    return;
  }
  // With a wrap waiting the cursor is past the row's last cell: erasing
  // from it leaves that row alone (tmux), erasing up to it takes the whole row.
  const int column = std::min(Column(), kLastColumn);
  if (mode == 0 && Column() == kScreenColumns) {
    if (Row() < lastRow_) Erase(0, Row() + 1, kLastColumn, lastRow_);
  } else if (mode == 0) {
    Erase(column, Row(), kLastColumn, lastRow_);
  } else if (mode == 1) {
    Erase(0, 0, column, Row());
  } else if (mode == 2 || mode == 3) {
    Erase(0, 0, kLastColumn, lastRow_);
    drawnRows_ = std::min(drawnRows_, top_);
    if (mode == 2 && policy_.ClearHomes) screen_.Cursor = {0, 0};
  } else {
    ++screen_.Seen.UnknownSequences;
  }
}

void TerminalMachine::EraseLine(int mode) {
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
