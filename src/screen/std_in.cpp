// Standard input as text: a line buffer filled from the terminal's line
// editor or from redirected input, with the string and integer reads over it.
#include "screen/std_in.hpp"

#include "platform/pc/keyboard.hpp"
#include "platform/pc/run_error.hpp"
#include "platform/pc/std_input.hpp"
#include "screen/console.hpp"

namespace {

constexpr int kLineCapacity = 256;
constexpr int kTypedLineMax = 127;  // what the line editor takes, as on the PC
constexpr int kEndOfInput = -1;
constexpr char kCtrlZ = 26;
constexpr char kCtrlD = 4;

struct StdInState {
  char Line[kLineCapacity] = {};
  int Length = 0;
  int Pos = 0;
  bool AtEnd = false;
  bool Open = true;
  // The buffered piece of redirected input stops before its line's end (a
  // line longer than the buffer): re-opening must drop the rest of it too.
  bool LineOpen = false;
  bool SkipRestOfLine = false;
};

constinit StdInState gIn;

// Types one line at the console: echoed at the cursor, Backspace edits, Enter
// echoes CR LF. Ctrl-D or Ctrl-Z on an empty line is the end of input.
void EditLine() {
  // A key without a character read as 0 by a key question leaves its scan
  // code queued; it is not typing.
  KeyboardReset();
  int length = 0;
  for (;;) {
    std::uint8_t key = WaitKey();
    if (key == 0) {
      WaitKey();  // the scan code of a key without a character: not text
      continue;
    }
    if (key == 13) {
      ConsoleLineEnd();
      gIn.Line[length++] = '\r';
      gIn.Line[length++] = '\n';
      break;
    }
    if (key == 8) {
      if (length > 0) {
        --length;
        ConsoleOut("\b \b");
      }
      continue;
    }
    if ((key == kCtrlD || key == kCtrlZ) && length == 0) {
      gIn.AtEnd = true;
      break;
    }
    if (key < 32) continue;
    if (length >= kTypedLineMax) continue;
    gIn.Line[length++] = static_cast<char>(key);
    ConsoleOut(static_cast<char>(key));
  }
  gIn.Length = length;
  gIn.Pos = 0;
}

// Reads the next line of redirected input, its line end included; a line
// longer than the buffer comes in pieces.
void ReadRedirectedLine() {
  gIn.Length = 0;
  gIn.Pos = 0;
  if (gIn.SkipRestOfLine) {
    gIn.SkipRestOfLine = false;
    for (;;) {
      int byte = StdInReadByte();
      if (byte == kEndOfInput || byte == kCtrlZ) {
        gIn.AtEnd = true;
        return;
      }
      if (byte == '\n') break;
    }
  }
  int length = 0;
  bool lineEnded = false;
  while (length < kLineCapacity) {
    int byte = StdInReadByte();
    if (byte == kEndOfInput || byte == kCtrlZ) {
      gIn.AtEnd = true;
      break;
    }
    gIn.Line[length++] = static_cast<char>(byte);
    if (byte == '\n') {
      lineEnded = true;
      break;
    }
  }
  gIn.Length = length;
  gIn.LineOpen = !lineEnded && !gIn.AtEnd;
}

// The next unread character, fetching a line when the buffer is used up.
int Peek() {
  if (!gIn.Open) RunError(RunErrorCode::FileNotOpenForInput, "StdIn");
  while (gIn.Pos >= gIn.Length) {
    if (gIn.AtEnd) return kEndOfInput;
    if (StdInIsTerminal()) {
      EditLine();
    } else {
      ReadRedirectedLine();
    }
  }
  char ch = gIn.Line[gIn.Pos];
  return ch == kCtrlZ ? kEndOfInput : static_cast<unsigned char>(ch);
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The value of a number token, or false when it is not one.
bool ParseNumber(const char* text, int length, std::int16_t& value) {
  int at = 0;
  bool negative = false;
  if (at < length && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int base = 10;
  if (at < length && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at >= length) return false;
  std::uint16_t result = 0;
  for (; at < length; ++at) {
    int digit = base == 16 ? HexDigit(text[at])
                           : (text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : -1);
    if (digit < 0) return false;
    result = static_cast<std::uint16_t>(result * base + digit);
  }
  if (negative) result = static_cast<std::uint16_t>(0u - result);
  value = static_cast<std::int16_t>(result);
  return true;
}

}  // namespace

void ResetLineInput() {
  gIn = StdInState{};
}

void StdInReopen() {
  gIn.SkipRestOfLine = gIn.SkipRestOfLine || gIn.LineOpen;
  gIn.LineOpen = false;
  gIn.Length = 0;
  gIn.Pos = 0;
  gIn.AtEnd = false;
  gIn.Open = true;
}

void StdInClose() {
  gIn.Length = 0;
  gIn.Pos = 0;
  gIn.Open = false;
}

int StdInReadChars(char* out, int max) {
  int n = 0;
  while (n < max) {
    int ch = Peek();
    if (ch == kEndOfInput || ch == '\r' || ch == '\n') break;
    out[n++] = static_cast<char>(ch);
    ++gIn.Pos;
  }
  return n;
}

std::int16_t StdInReadInt() {
  int ch = Peek();
  while (ch != kEndOfInput && ch <= 32) {
    ++gIn.Pos;
    ch = Peek();
  }
  if (ch == kEndOfInput) return 0;
  // The number is the run of characters up to the next blank or line end.
  char token[kLineCapacity];
  int length = 0;
  while (ch != kEndOfInput && ch > 32 && length < kLineCapacity) {
    token[length++] = static_cast<char>(ch);
    ++gIn.Pos;
    ch = Peek();
  }
  std::int16_t value = 0;
  if (!ParseNumber(token, length, value)) RunError(RunErrorCode::InvalidNumericFormat, "StdIn");
  return value;
}
