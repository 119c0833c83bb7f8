// Line input from standard input, as the dialog reads names and numbers.
// Typed lines are edited and echoed through the console; redirected input is
// read as it stands. What a read leaves on a line is taken by the next read.
#pragma once

#include <cstdint>

#include "common/fixed_string.hpp"

/// Puts line input back to its start: open, nothing buffered, and no rest of
/// a long redirected line still to be dropped (which StdInReopen keeps).
void ResetLineInput();

/// Binds standard input to the operating system's and opens it: nothing unread is kept.
void StdInReopen();
/// Closes it; a read after this is a run-time error.
void StdInClose();

/// Reads the current line up to its end, a Ctrl-Z or max characters, whichever
/// comes first; the rest of the line stays unread. Returns the count (0 at the
/// end of input).
int StdInReadChars(char* out, int max);

template <std::size_t N>
void StdInReadString(FixedString<N>& into) {
  char text[N];
  int n = StdInReadChars(text, static_cast<int>(N));
  into.Assign(std::string_view(text, static_cast<std::size_t>(n)));
}

/// Skips codes 32 and below (empty lines too), then reads "+"/"-" and decimal
/// digits or "$" and hexadecimal digits, keeping 16 bits. Anything but a blank
/// or a line end after the number is error 106. The end of input gives 0.
std::int16_t StdInReadInt();
