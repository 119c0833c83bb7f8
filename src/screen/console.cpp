// Console services over the emulated video memory: the window, the cursor,
// the current attribute, output with wrapping and scrolling, and keys.
// Direct writes that bypass all of this are in video_writer.
#include "screen/console.hpp"

#include "common/decimal_text.hpp"
#include "platform/pc/keyboard.hpp"
#include "platform/pc/platform.hpp"
#include "platform/pc/video_memory.hpp"

ConsoleState Console;

namespace {

// Copies the cursor to the video state and marks a change. PutCell does not raise Generation
// itself, so a caller that writes cells has to end with this or raise it directly.
void SyncCursor() {
  Video.CursorColumn = static_cast<std::uint8_t>(Console.CursorX);
  Video.CursorRow = static_cast<std::uint8_t>(Console.CursorY);
  ++Video.Generation;
}

void PutCell(int x, int y, std::uint8_t ch, std::uint8_t attr) {
  auto& page = ActivePage();
  std::size_t offset = CellOffset(x, y);
  page[offset] = ch;
  page[offset + 1] = attr;
}

void BlankRow(int y, int fromX, int toX) {
  for (int x = fromX; x <= toX; ++x) PutCell(x, y, ' ', Console.TextAttr);
}

// Rows are copied from the top down, so each is read before it is overwritten; the other way round
// would spread the bottom row over the window. A window of one row copies nothing and is only
// blanked.
void ScrollWindowUp() {
  auto& page = ActivePage();
  for (int y = Console.WindowTop; y < Console.WindowBottom; ++y) {
    for (int x = Console.WindowLeft; x <= Console.WindowRight; ++x) {
      std::size_t to = CellOffset(x, y);
      std::size_t from = CellOffset(x, y + 1);
      page[to] = page[from];
      page[to + 1] = page[from + 1];
    }
  }
  BlankRow(Console.WindowBottom, Console.WindowLeft, Console.WindowRight);
}

// Keeps the column, so a lone LF goes straight down.
void LineFeed() {
  if (Console.CursorY < Console.WindowBottom) {
    ++Console.CursorY;
  } else {
    ScrollWindowUp();
  }
}

void PutChar(std::uint8_t ch) {
  switch (ch) {
    case 13:
      Console.CursorX = Console.WindowLeft;
      return;
    case 10:
      LineFeed();
      return;
    case 8:
      // Steps back without erasing, and stops at the window's left edge rather than going up a
      // row.
      if (Console.CursorX > Console.WindowLeft) --Console.CursorX;
      return;
    case 7:
      CurrentPlatform().Beep();
      return;
    default:
      break;
  }
  PutCell(Console.CursorX, Console.CursorY, ch, Console.TextAttr);
  // Wrapping happens as soon as the right edge is filled, not at the next character. A character
  // in the window's bottom-right cell therefore scrolls the window at once.
  if (Console.CursorX < Console.WindowRight) {
    ++Console.CursorX;
  } else {
    Console.CursorX = Console.WindowLeft;
    LineFeed();
  }
}

}  // namespace

void ResetConsole() {
  Console = ConsoleState{};
}

void StartConsole() {
  Console = ConsoleState{};
  // Has to come before the attribute is read below, since that read is from the page of the mode
  // now in force.
  if (Video.Mode != kMonochromeMode && Video.Mode > 3) ResetVideo(kColourTextMode);
  Console.TextAttr = ActivePage()[1] & 0x7F;
  SyncCursor();
}

void SetWindow(int x1, int y1, int x2, int y2) {
  // Equal corners pass, so a window may be a single cell. A refused call leaves both the window
  // and the cursor as they were.
  if (x2 < x1 || y2 < y1 || x1 < 1 || y1 < 1 || x2 > 80 || y2 > 25) return;
  Console.WindowLeft = x1;
  Console.WindowTop = y1;
  Console.WindowRight = x2;
  Console.WindowBottom = y2;
  Console.CursorX = x1;
  Console.CursorY = y1;
  SyncCursor();
}

void ClearWindow() {
  for (int y = Console.WindowTop; y <= Console.WindowBottom; ++y) {
    BlankRow(y, Console.WindowLeft, Console.WindowRight);
  }
  Console.CursorX = Console.WindowLeft;
  Console.CursorY = Console.WindowTop;
  SyncCursor();
}

void ClearToLineEnd() {
  BlankRow(Console.CursorY, Console.CursorX, Console.WindowRight);
  // The cursor has not moved, so only the change of cells is marked.
  ++Video.Generation;
}

void MoveCursor(int column, int row) {
  int x = Console.WindowLeft + column - 1;
  int y = Console.WindowTop + row - 1;
  // In a window from column 10 to 80, column 71 lands on 80 and is taken, while 72 gives 81 and is
  // refused.
  if (column < 1 || row < 1 || x > Console.WindowRight || y > Console.WindowBottom) return;
  Console.CursorX = x;
  Console.CursorY = y;
  SyncCursor();
}

int CursorColumn() {
  return Console.CursorX - Console.WindowLeft + 1;
}
int CursorRow() {
  return Console.CursorY - Console.WindowTop + 1;
}

void SetForeground(int c) {
  // The mask keeps only the background bits, so a colour up to 15 also clears blink. For 30 the
  // low bits give 14, and blink is then set: 0x07 becomes 0x8E.
  auto attr = static_cast<std::uint8_t>((Console.TextAttr & 0x70) | (c & 0x0F));
  if (c > 15) attr |= 0x80;
  Console.TextAttr = attr;
}

void SetBackground(int c) {
  // The mask keeps blink and foreground, so 15 counts as 7 and turns 0x8E into 0xFE.
  Console.TextAttr = static_cast<std::uint8_t>((Console.TextAttr & 0x8F) | ((c & 0x07) << 4));
}

std::uint8_t WaitKey() {
  SyncCursor();
  return KeyboardRead();
}

// The cursor is copied out and the platform ticked once for a whole text, not once for each
// character, and also for an empty one.
void ConsoleOut(std::string_view text) {
  for (char ch : text) PutChar(static_cast<std::uint8_t>(ch));
  SyncCursor();
  CurrentPlatform().Tick();
}

void ConsoleOut(char ch) {
  ConsoleOut(std::string_view(&ch, 1));
}

void ConsoleOutAt(int column, int row, std::string_view text) {
  // A position outside the window is ignored, and the text then goes out at the old cursor.
  MoveCursor(column, row);
  ConsoleOut(text);
}

void ConsoleOutNumber(long value, int width) {
  ConsoleOut(DecimalText(value, width).View());
}

void ConsoleLineEnd() {
  ConsoleOut("\r\n");
}
