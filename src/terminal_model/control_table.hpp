// What each control byte does on each terminal the models know, as one
// table with a row per byte: the C0 bytes 00h-1Fh and DEL. ESC (1Bh) starts
// a sequence on all of them and never reaches the table as a control.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class ControlAction : std::uint8_t {
  Ignore,     // nothing happens
  Glyph,      // drawn as its code page 437 glyph, as any character
  Back,       // BS: one column back, none past column 1
  Tab,        // HT: on to the next multiple of 8, writing nothing
  TabBlanks,  // HT: blanks up to the next multiple of 8
  LineFeed,   // down a row (scrolling at the bottom), the column kept
  NewLine,    // LF: down a row, and to column 1 unless it follows a CR
  Return,     // CR: to column 1
  Clear,      // FF: the screen cleared, the cursor home
  EndOfFile,  // SUB: the text ends here
};

/// The terminals, as the table's columns.
enum class TerminalKind : std::uint8_t { DosConsole, Xterm, BbsTerminal, XtermJs };

inline constexpr std::size_t kControlRows = 33;  // 00h-1Fh, then DEL

/// A control byte's row in the table: 00h-1Fh as themselves, DEL last.
constexpr std::size_t ControlRow(std::uint8_t byte) {
  return byte == 0x7F ? kControlRows - 1 : byte;
}

struct ControlTableRow {
  std::uint8_t Byte;
  ControlAction DosConsole;
  ControlAction Xterm;
  ControlAction BbsTerminal;  // SyncTERM
  ControlAction XtermJs;
};

namespace control_table {
using enum ControlAction;
// The DOS console through TYPE draws every byte but BEL, BS, HT, LF, CR and
// SUB; the xterm family ignores all but BS, HT, LF, VT, FF and CR (VT and FF
// are line feeds); SyncTERM draws all but NUL, BEL, BS, HT, LF, FF and CR.
inline constexpr std::array<ControlTableRow, kControlRows> kRows = {{
    // byte  DOS console  xterm     BBS terminal  xterm.js
    {0x00, Glyph, Ignore, Ignore, Ignore},  // NUL
    {0x01, Glyph, Ignore, Glyph, Ignore},
    {0x02, Glyph, Ignore, Glyph, Ignore},
    {0x03, Glyph, Ignore, Glyph, Ignore},
    {0x04, Glyph, Ignore, Glyph, Ignore},
    {0x05, Glyph, Ignore, Glyph, Ignore},
    {0x06, Glyph, Ignore, Glyph, Ignore},
    {0x07, Ignore, Ignore, Ignore, Ignore},  // BEL
    {0x08, Back, Back, Back, Back},          // BS
    {0x09, TabBlanks, Tab, Tab, Tab},        // HT
    {0x0A, NewLine, LineFeed, LineFeed, LineFeed},
    {0x0B, Glyph, LineFeed, Glyph, LineFeed},  // VT
    {0x0C, Glyph, LineFeed, Clear, LineFeed},  // FF
    {0x0D, Return, Return, Return, Return},
    {0x0E, Glyph, Ignore, Glyph, Ignore},
    {0x0F, Glyph, Ignore, Glyph, Ignore},
    {0x10, Glyph, Ignore, Glyph, Ignore},
    {0x11, Glyph, Ignore, Glyph, Ignore},
    {0x12, Glyph, Ignore, Glyph, Ignore},
    {0x13, Glyph, Ignore, Glyph, Ignore},
    {0x14, Glyph, Ignore, Glyph, Ignore},
    {0x15, Glyph, Ignore, Glyph, Ignore},
    {0x16, Glyph, Ignore, Glyph, Ignore},
    {0x17, Glyph, Ignore, Glyph, Ignore},
    {0x18, Glyph, Ignore, Glyph, Ignore},  // CAN
    {0x19, Glyph, Ignore, Glyph, Ignore},
    {0x1A, EndOfFile, Ignore, Glyph, Ignore},  // SUB
    {0x1B, Ignore, Ignore, Ignore, Ignore},    // ESC: a sequence, never a control
    {0x1C, Glyph, Ignore, Glyph, Ignore},
    {0x1D, Glyph, Ignore, Glyph, Ignore},
    {0x1E, Glyph, Ignore, Glyph, Ignore},
    {0x1F, Glyph, Ignore, Glyph, Ignore},
    {0x7F, Glyph, Ignore, Glyph, Ignore},  // DEL
}};
}  // namespace control_table

using ControlActions = std::array<ControlAction, kControlRows>;

/// One terminal's column of the table.
constexpr ControlActions ControlsOf(TerminalKind kind) {
  ControlActions actions{};
  for (std::size_t i = 0; i < kControlRows; ++i) {
    const ControlTableRow& row = control_table::kRows[i];
    actions[i] = kind == TerminalKind::DosConsole    ? row.DosConsole
                 : kind == TerminalKind::Xterm       ? row.Xterm
                 : kind == TerminalKind::BbsTerminal ? row.BbsTerminal
                                                     : row.XtermJs;
  }
  return actions;
}

// Each row stands for its byte, in order.
static_assert([] {
  for (std::size_t i = 0; i < kControlRows; ++i)
    if (ControlRow(control_table::kRows[i].Byte) != i) return false;
  return true;
}());
