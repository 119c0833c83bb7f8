// One terminal's screen as a machine: what each character, control and
// sequence does to the cells under the terminal's policy. The cells and their
// scrolling are in terminal_machine_cells.cpp, the policy's rules for
// controls, sequences and erasing in terminal_machine_rules.cpp; the reading
// of the bytes that drives it is terminal_feed.hpp's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pc/pc_colours.hpp"
#include "terminal_model/ansi_parser.hpp"
#include "terminal_model/sgr_effect.hpp"
#include "terminal_model/terminal_policy.hpp"
#include "terminal_model/terminal_screen.hpp"

inline constexpr int kLastColumn = kScreenColumns - 1;

class TerminalMachine {
 public:
  // The machine works on the caller's screen, which the result is built in;
  // with rows kept, on a canvas of its own until Finish.
  TerminalMachine(const TerminalPolicy& policy, TerminalScreen& screen,
                  const CanvasOptions& options);

  // The screen's rows and the canvas into the result when rows are kept.
  void Finish(bool insideSequence);

  // A machine of the second policy reads as one of the first until
  // PartsOn... says otherwise: the policies differ only in
  // MovesFromColumn81 and SavedRowInBuffer.
  static constexpr bool CanFollow(const TerminalPolicy& leader, const TerminalPolicy& follower) {
    TerminalPolicy same = follower;
    same.Name = leader.Name;
    same.MovesFromColumn81 = leader.MovesFromColumn81;
    same.SavedRowInBuffer = leader.SavedRowInBuffer;
    return same == leader;
  }

  // What comes would act otherwise under CanFollow's two policies: BS, a
  // line feed or ESC "[D" with a wrap waiting, ESC "[u" or ESC "8" after
  // the screen scrolled since ESC "[s" (or ESC "7").
  bool PartsOnControl(std::uint8_t byte) const {
    const ControlAction action = policy_.Controls[ControlRow(byte)];
    return screen_.Cursor.Column == kScreenColumns &&
           (action == ControlAction::Back || action == ControlAction::LineFeed ||
            action == ControlAction::NewLine);
  }
  bool PartsOnCsi(const AnsiSequence& seq) const {
    return (seq.Final == 'D' && screen_.Cursor.Column == kScreenColumns) ||
           (seq.Final == 'u' && savedBase_ != BufferBase());
  }
  bool PartsOnEscape(const AnsiSequence& seq) const {
    return seq.Final == '8' && savedBase_ != BufferBase();
  }

  // The leader's screen and state, all but the policy, as this machine's own
  // (a machine of the same options).
  void TakeStateOf(const TerminalMachine& leader);

  // Where the end-of-file byte stopped the text.
  void NoteEndOfFile() { screen_.Seen.EndOfFile = {std::min(Column(), kLastColumn), Row()}; }

  void Unknown() { ++screen_.Seen.UnknownSequences; }

  // Veltrane's own iCE switch, read in an art file.
  void IceSwitch() { screen_.Seen.IceSwitch = true; }

  // Characters in a row, each as Print would draw it. A run that ends
  // inside the row, in colours of its own, is drawn here, where the feed's
  // loop inlines it; the others go on to PrintAcross.
  void PrintRun(const std::uint8_t* chars, std::size_t count) {
    const int column = Column();
    if (column + static_cast<int>(count) >= kScreenColumns || cellColour_) [[unlikely]] {
      PrintAcross(chars, count);
      return;
    }
    TerminalObservations& seen = screen_.Seen;
    if (seen.FirstPrint.Row < 0) seen.FirstPrint = screen_.Cursor;
    drawnRows_ = std::max(drawnRows_, top_ + Row() + 1);
    anyDrawn_ = true;
    const std::size_t cell = CellIndex(column, Row());
    std::uint8_t* const at = cells_ + cell * 2;
    std::uint8_t* const marks = marks_ + cell;
    const std::uint8_t mark = colourMark_ | approximateMark_;
    for (std::size_t i = 0; i < count; ++i) {
      at[i * 2] = chars[i];
      at[i * 2 + 1] = attr_;
      marks[i] = mark;
    }
    Column() = column + static_cast<int>(count);
    afterColumn80_ = false;
    // A ♪ drawn (13, from UTF-8 art) is no CR before a line feed.
    lastByte_ = chars[count - 1] == 0x0D ? 0 : chars[count - 1];
  }

  void Print(std::uint8_t ch) { PrintRun(&ch, 1); }

  // The host sends the whole attribute, as a colour escape would set it.
  void Attribute(std::uint8_t mask, std::uint8_t value);

  // The host's clear screen: ESC "[2J" and ESC "[H".
  void Clear();

  void MoveTo(int row, int column);

  void Move(int rows, int columns);

  void EraseToEnd() { EraseLine(0); }

  void Control(std::uint8_t byte);

  // The SGR sequence's colours (the effect worked out for this grammar).
  void Sgr(const SgrEffect& effect);

  // A CSI sequence other than a plain SGR, which Sgr takes.
  void Csi(const AnsiSequence& seq);

  void Escape(const AnsiSequence& seq);

 private:
  int& Column() { return screen_.Cursor.Column; }

  int& Row() { return screen_.Cursor.Row; }

  // Rows are counted from the screen's top row, which is the canvas's row top_.
  std::size_t CellIndex(int column, int row) const {
    return static_cast<std::size_t>((top_ + row) * kScreenColumns + column);
  }

  std::uint8_t EraseAttribute() const;

  // PrintRun's runs that reach column 80 or keep their cells' colours.
  [[gnu::noinline]] void PrintAcross(const std::uint8_t* chars, std::size_t count);

  // Characters into the cells from cell on, in a row.
  void Draw(std::size_t cell, const std::uint8_t* chars, std::size_t count, std::uint8_t mark);

  // The canvas's cells from to to (both included) blank in the attribute,
  // their marks cleared (or set to mark).
  void Blank(std::size_t from, std::size_t to, std::uint8_t attribute, std::uint8_t mark = 0);

  // The approximation mark of cells erased now.
  std::uint8_t EraseMark() const;

  [[gnu::noinline]] void TakeApproximation(const SgrEffect& effect);

  void Erase(int fromColumn, int fromRow, int toColumn, int toRow);

  void Scroll();

  void LineFeed();

  // Past column 80 to the next row's start.
  void Wrap();

  // A line end right after a character in column 80: the DOS console has
  // wrapped already, the xterm family has not.
  void NoteLineEnd();

  void Tab();

  void Save();

  // The buffer row the screen's top row is, for a position kept against the
  // buffer: the rows scrolled into the scrollback, at most its 1000.
  int BufferBase() const { return std::min(screen_.Seen.Scrolls, kScrollbackRows); }
  static constexpr int kScrollbackRows = 1000;

  void Restore();

  void EraseDisplay(int mode);

  void EraseLine(int mode);

  static constexpr std::uint8_t kGrey = kLightGrey;  // light grey on black, as an attribute

  const TerminalPolicy& policy_;
  TerminalScreen& screen_;
  const int rows_;     // the screen's height: 24 or 25 rows of the 25 the cells hold
  const int lastRow_;  // rows_ - 1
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
  int savedBase_ = 0;  // BufferBase when the position was saved
  // The mark of cells drawn in the current colour: kMarkBeforeColour until a
  // colour escape comes, kMarkRestoredColour when ESC "[u" brought it back.
  std::uint8_t colourMark_ = kMarkBeforeColour;
  // Characters keep their cell's attribute (the DOS driver before its first
  // SGR and after a plain reset).
  bool cellColour_ = policy_.ResetKeepsCellColour;
  bool afterColumn80_ = false;  // the last character went into column 80
  std::uint8_t lastByte_ = 0;   // the last character or control, for LF after CR
  // The current colours that are only the nearest of the sixteen
  // (kApproximateForeground, kApproximateBackground), and the mark of cells drawn in them.
  std::uint8_t approximate_ = 0;
  std::uint8_t approximateMark_ = 0;
  bool approximated_ = false;  // some cell was marked
  int iceSwitches_ = 0;        // ESC "[?33h" (1) and ESC "[?35h" (2) seen
  bool anyDrawn_ = false;      // a character went to a cell
  // The cells are as the machine began them, blank in light grey on black
  // (with anyDrawn_ false).
  bool fresh_ = false;
};
