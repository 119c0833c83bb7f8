// Saved-line emission: the unpositioned form relies on the terminal wrapping
// at column 80, so each stored line after the first first puts the cursor back
// where its predecessor stopped (ESC "[u" after that line's ESC "[s") and one
// row up when the predecessor's CR LF moved the cursor down a row.
#include "encoder/core/saved_lines.hpp"

#include <string_view>

#include "encoder/core/sgr_table.hpp"

namespace {

constexpr std::string_view kRestore = "\x1b[u";
constexpr std::string_view kUp = kCursorUpOne;

// The line's cursor prefix, from its predecessor's flags and its own.
OutputLine Prefix(LineFlag before, LineFlag line) {
  bool up = before.RowCrossed && !(line.EndsAtRowEnd && !line.RowCrossed);
  OutputLine prefix;
  if (!before.EndsAtRowEnd) prefix.Append(kRestore);
  if (up) prefix.Append(kUp);
  return prefix;
}

}  // namespace

void WriteSavedLines(const EncoderRun& run, EncoderState& state) {
  int lines = run.SavedIndex - 1;
  for (int i = 1; i <= lines; ++i) {
    StoredLine& entry = state.LineTable[i];
    if (i > 1) {
      LineFlag before = run.LineFlags[i - 1];
      // The first line starts on the bottom row, so its CR LF scrolls the
      // screen whether or not it completed a row: the saved position is then
      // one row below the text, as after a crossed row.
      if (i == 2) before.RowCrossed = true;
      OutputLine written = Prefix(before, run.LineFlags[i]);
      written.Append(entry.View());
      entry = written.View();
    }
    state.Sink(entry.View(), "WriteSavedLines");
  }
}
