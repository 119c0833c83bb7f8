// The text console: a window on the 80 x 25 screen, a cursor relative to it,
// a current attribute, key input and an output stream through the window.
#pragma once

#include <cstdint>
#include <string_view>

struct ConsoleState {
  int WindowLeft = 1;  // absolute corners, from 1
  int WindowTop = 1;
  int WindowRight = 80;
  int WindowBottom = 25;
  int CursorX = 1;  // absolute position of the cursor
  int CursorY = 1;
  std::uint8_t TextAttr = 0x07;
};

extern ConsoleState Console;

/// Puts the console back to its start (StartConsole then sets it up for a run).
void ResetConsole();

/// Start-up: the whole screen as window, the cursor at (1,1), the attribute of
/// the cell under the cursor with blink cleared.
void StartConsole();

/// Makes (x1,y1)-(x2,y2) the window and puts the cursor at its (1,1); ignored
/// when the corners are out of order or outside the screen.
void SetWindow(int x1, int y1, int x2, int y2);
/// Blanks the window in the current attribute; cursor to (1,1).
void ClearWindow();
/// Blanks from the cursor to the window's right edge; the cursor stays.
void ClearToLineEnd();
/// Moves the cursor to a window-relative position; outside the window it is ignored.
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();
/// Foreground = c mod 16; above 15 also sets blink; background unchanged.
void SetForeground(int c);
/// Background = c mod 8; the rest unchanged.
void SetBackground(int c);

/// Waits for a key without echo; a key without a character gives 0, then its scan code.
std::uint8_t WaitKey();

/// Writes at the cursor in the current attribute and advances it. CR, LF, BS
/// and BEL act; every other code shows as its glyph.
void ConsoleOut(std::string_view text);
void ConsoleOut(char ch);
/// MoveCursor to (column, row), then ConsoleOut the text.
void ConsoleOutAt(int column, int row, std::string_view text);
/// An integer as decimal text, right-aligned in a field of the width.
void ConsoleOutNumber(long value, int width);
/// CR LF.
void ConsoleLineEnd();
