// A terminal's screen of 80 x 25 PC cells as a colour file leaves it, with
// what the terminal did on the way that a report can name as a cause: the
// screen scrolling, ESC "[u" bringing back an older colour, a line end right
// after column 80.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "common/host_format.hpp"
#include "common/screen_image.hpp"
#include "terminal_model/terminal_policy.hpp"

/// A cell's position, 0-based.
struct CellPosition {
  int Column = -1;
  int Row = -1;

  bool operator==(const CellPosition&) const = default;
};

struct TerminalObservations {
  int Scrolls = 0;
  int ScrollRow = -1;  // the cursor's row when the screen first scrolled
  int ScrollsAfterFirstPrint = 0;
  CellPosition FirstPrint;        // where the first character went, when it went there
  int RestoredColours = 0;        // ESC "[u" that changed the current attribute
  int RestoredHigher = 0;         // ESC "[u" whose row the scrollback moved since ESC "[s"
  CellPosition FirstRestore;      // the cursor after the first of them
  int Wraps = 0;                  // characters that moved on to the next row at column 80
  int LineEndsAfterColumn80 = 0;  // CR or LF right after a character in column 80
  int UndrawnControls = 0;        // control bytes besides CR and LF, acted on or ignored, not drawn
  int UnknownSequences = 0;       // sequences skipped, SGR codes not understood
  CellPosition EndOfFile;         // the cursor when an end-of-file byte ended the text
  // The reading of art files (TerminalPolicy::ArtExtensions):
  int ApproximatedCells = 0;      // cells in a colour that is only the nearest of the sixteen
  bool BrightBackground = false;  // such a colour became a bright background
  bool IceSwitch = false;         // veltrane's iCE switch came
  // Bright backgrounds and blink off were both switched on before the first
  // character (a terminal with IceSwitches): no cell blinks.
  bool IceColours = false;

  bool operator==(const TerminalObservations&) const = default;
};

/// Cell marks: the character was drawn in a colour ESC "[u" brought back, or
/// before any colour escape, in the terminal's own colours.
inline constexpr std::uint8_t kMarkRestoredColour = 1;
inline constexpr std::uint8_t kMarkBeforeColour = 2;
/// The reading of art files: the cell's colour is only the nearest of the sixteen.
inline constexpr std::uint8_t kMarkApproximated = 4;

struct TerminalScreen {
  ScreenImage Cells{};
  std::array<std::uint8_t, kScreenCells> Marks{};
  CellPosition Cursor{0, 0};  // Column 80 is a deferred wrap waiting
  TerminalObservations Seen;
  // With rows kept: the rows that scrolled off the top, then the screen's,
  // as one canvas of CanvasRows rows (char, attribute per cell).
  std::vector<std::uint8_t> Canvas;
  int CanvasRows = 0;
  int DrawnRows = 0;            // the last canvas row a character went to, from 1
  bool CanvasFull = false;      // more rows scrolled off than were kept
  bool InsideSequence = false;  // the bytes ended inside an escape sequence

  bool operator==(const TerminalScreen&) const = default;
};

/// How much of what scrolls off the screen is kept.
struct CanvasOptions {
  int KeepRows = 0;  // the most rows the canvas holds, the screen's included; 0: none kept
  // The callers' screen height (1-25): a screen of 24 rows scrolls at its
  // 24th, and the cells' last row stays blank.
  int Rows = kScreenRows;
};
