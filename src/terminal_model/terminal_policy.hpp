// What sets one kind of terminal apart when it shows a colour file, as data:
// the model's screen consults these and nothing else differs between the
// terminals it models.
#pragma once

#include <array>
#include <string_view>

#include "terminal_model/control_table.hpp"

struct TerminalPolicy {
  std::string_view Name;  // as the verify messages name the terminal
  // A character in column 80 leaves the cursor there until the next one,
  // which wraps first; otherwise the cursor wraps at once.
  bool DeferredWrap;
  // ESC "[u" (and ESC "8") also brings back the colours saved with the position.
  bool RestoreColours;
  // ESC "[J" and ESC "[K" take no parameter: every ESC "[J" clears the whole
  // screen and puts the cursor home, every ESC "[K" erases to the row's end.
  bool WholeEraseOnly;
  // Erasing writes the whole current attribute; otherwise its background with
  // light grey, and the row a scroll brings in takes the background too
  // (on the DOS console that row is always light grey on black).
  bool EraseWithAttribute;
  // What each control byte (00h-1Fh, 7Fh) does: the terminal's column of
  // control_table.hpp's table.
  ControlActions Controls;
  // With a wrap waiting, BS and ESC "[D" count from column 81 and a LF keeps
  // the wrap waiting (tmux); otherwise they count from column 80 and a LF
  // drops the wait (xterm.js).
  bool MovesFromColumn81;
  // ESC "[s" (and ESC "7") keep the cursor's row against the whole buffer,
  // the scrollback included, so that rows scrolled since bring it back that
  // many rows higher (xterm.js, with its 1000 rows of scrollback).
  bool SavedRowInBuffer;
  // The escape grammar of ECMA-48 (private markers, intermediates, ESC 7/8,
  // SGR 22/25/39/49); otherwise DOS's: after ESC "[" any byte that is not a
  // digit or ";" ends the sequence, ESC with anything but "[" is dropped, and
  // parameters are kept in a byte (300 is 44).
  bool FullGrammar;
  // Before the first SGR, and after one whose last code is 0 (ESC "[0m",
  // ESC "[m"), characters take the attribute their cell already has.
  bool ResetKeepsCellColour;
  // ESC "[2J" also puts the cursor home (as many BBS programs assume).
  bool ClearHomes;
  // Reading art files, not showing a terminal: colours beyond the sixteen as
  // their nearest (art_extensions.hpp) and veltrane's own iCE switch.
  bool ArtExtensions = false;
  // ESC "[?33h" shows attribute bit 7 as a bright background and ESC "[?35h"
  // stops blinking (SyncTERM); otherwise bit 7 blinks and both are unknown.
  bool IceSwitches = false;

  // 1Ah ends the text, as DOS TYPE has it.
  constexpr bool EndOfFileStops() const {
    return Controls[ControlRow(0x1A)] == ControlAction::EndOfFile;
  }

  constexpr bool operator==(const TerminalPolicy&) const = default;
};

/// DOS's console with its ANSI driver, as DOSBox shows a file through TYPE.
inline constexpr TerminalPolicy kDosConsole = {
    .Name = "DOS console",
    .DeferredWrap = false,
    .RestoreColours = false,
    .WholeEraseOnly = true,
    .EraseWithAttribute = true,
    .Controls = ControlsOf(TerminalKind::DosConsole),
    .MovesFromColumn81 = false,
    .SavedRowInBuffer = false,
    .FullGrammar = false,
    .ResetKeepsCellColour = true,
    .ClearHomes = true,
};

/// The xterm family (xterm, tmux, the terminals that follow them).
inline constexpr TerminalPolicy kXterm = {
    .Name = "xterm",
    .DeferredWrap = true,
    .RestoreColours = true,
    .WholeEraseOnly = false,
    .EraseWithAttribute = false,
    .Controls = ControlsOf(TerminalKind::Xterm),
    .MovesFromColumn81 = true,
    .SavedRowInBuffer = false,
    .FullGrammar = true,
    .ResetKeepsCellColour = false,
    .ClearHomes = false,
};

/// A BBS terminal, as SyncTERM and the clients like it behave: the wrap at
/// column 80 at once, ESC "[2J" homing, ESC "[s" and ESC "[u" keeping the
/// position only, rows that scroll in taking the current background, most
/// controls drawn as their glyphs and FF clearing the screen.
inline constexpr TerminalPolicy kBbsTerminal = {
    .Name = "BBS terminal",
    .DeferredWrap = false,
    .RestoreColours = false,
    .WholeEraseOnly = false,
    .EraseWithAttribute = false,
    .Controls = ControlsOf(TerminalKind::BbsTerminal),
    .MovesFromColumn81 = false,
    .SavedRowInBuffer = false,
    .FullGrammar = true,
    .ResetKeepsCellColour = false,
    .ClearHomes = true,
    .IceSwitches = true,
};

/// xterm.js, the terminal web BBS clients are built on: the xterm family,
/// but a waiting wrap counts from column 80, and the saved cursor's row is
/// kept against the buffer with its scrollback.
inline constexpr TerminalPolicy kXtermJs = {
    .Name = "xterm.js",
    .DeferredWrap = true,
    .RestoreColours = true,
    .WholeEraseOnly = false,
    .EraseWithAttribute = false,
    .Controls = ControlsOf(TerminalKind::XtermJs),
    .MovesFromColumn81 = false,
    .SavedRowInBuffer = true,
    .FullGrammar = true,
    .ResetKeepsCellColour = false,
    .ClearHomes = false,
};

/// The terminals verify judges a file on, in the order its line names them.
inline constexpr std::array<const TerminalPolicy*, 4> kVerifyTerminals = {
    &kDosConsole, &kBbsTerminal, &kXterm, &kXtermJs};
