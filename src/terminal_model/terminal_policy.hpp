// What sets one kind of terminal apart when it shows a colour file, as data:
// the model's screen consults these and nothing else differs between the
// terminals it models.
#pragma once

#include <string_view>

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
  // C0 bytes without a meaning of their own are drawn as their PC glyphs;
  // otherwise they are ignored (VT and FF are line feeds).
  bool ControlGlyphs;
  // A LF that does not follow a CR returns to column 1 as well.
  bool LineFeedReturns;
  // HT writes blanks up to the next multiple of 8; otherwise it only moves.
  bool TabWritesBlanks;
  // 1Ah ends the text, as DOS TYPE has it.
  bool EndOfFileStops;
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
};

/// DOS's console with its ANSI driver, as DOSBox shows a file through TYPE.
inline constexpr TerminalPolicy kDosConsole = {
    .Name = "DOS console",
    .DeferredWrap = false,
    .RestoreColours = false,
    .WholeEraseOnly = true,
    .EraseWithAttribute = true,
    .ControlGlyphs = true,
    .LineFeedReturns = true,
    .TabWritesBlanks = true,
    .EndOfFileStops = true,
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
    .ControlGlyphs = false,
    .LineFeedReturns = false,
    .TabWritesBlanks = false,
    .EndOfFileStops = false,
    .FullGrammar = true,
    .ResetKeepsCellColour = false,
    .ClearHomes = false,
};

/// A BBS terminal, as SyncTERM and the clients like it behave: the wrap at
/// column 80 at once, ESC "[2J" homing, ESC "[s" and ESC "[u" keeping the
/// position only, rows that scroll in taking the current background.
inline constexpr TerminalPolicy kBbsTerminal = {
    .Name = "BBS terminal",
    .DeferredWrap = false,
    .RestoreColours = false,
    .WholeEraseOnly = false,
    .EraseWithAttribute = false,
    .ControlGlyphs = false,
    .LineFeedReturns = false,
    .TabWritesBlanks = false,
    .EndOfFileStops = false,
    .FullGrammar = true,
    .ResetKeepsCellColour = false,
    .ClearHomes = true,
};
