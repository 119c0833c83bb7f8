// The screen encoder: walks the active rows of Image byte by byte, puts a
// colour escape before each character whose attribute differs from the one
// before, keeps output lines within the length rule and keeps the status
// panel's counters running. The positioned form writes each line when it
// ends; the unpositioned form stores its lines for the saved-line writer.
#include "encoder/screen_encoder.hpp"

#include "common/conversion_state.hpp"
#include "encoder/attr_to_sgr.hpp"
#include "encoder/encoder_state.hpp"
#include "encoder/saved_lines.hpp"
#include "screen/console.hpp"
#include "screen/status_panel.hpp"
#include "screen/video_writer.hpp"

namespace {

constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kPlace = "EncodeScreen";

// The status panel's value fields: column, row and width.
struct Field {
  int Column;
  int Row;
  int Width;
};
constexpr Field kCharsField = {16, 5, 4};
constexpr Field kTextLinesField = {36, 5, 2};
constexpr Field kFileLinesField = {54, 5, 2};
constexpr Field kLengthField = {68, 5, 3};

void Show(Field field, long value) {
  ShowPanelNumber(field.Column, field.Row, field.Width, value);
}

void AppendRowEscape(OutputLine& line) {
  line.Append(kEsc);
  line.Append('[');
  line.Append(RowText[Encoder.RowNo]);
  line.Append(";1H");
}

// Ends the line being assembled and begins its continuation in OutLine.
void EndLine(EncoderRun& run, bool positioned, bool last) {
  OutputLine& line = Encoder.OutLine;
  // The continuation opens with the next character's colour; the walk builds
  // and counts the same escape again before that character.
  if (!last && run.CurAttr != run.NextAttr) AttrToSgr(run.NextAttr);
  if (positioned) {
    if (!run.EndsAtRowEnd) {
      line.Append(kEsc);
      line.Append("[s");
      Encoder.Sink(line.View(), kPlace);
      Show(kLengthField, static_cast<long>(line.Length()));
      line = Encoder.CurrentSgr.View();
      line.Append(kEsc);
      line.Append("[u");
    } else {
      Encoder.Sink(line.View(), kPlace);
      Show(kLengthField, static_cast<long>(line.Length()));
      if (!last) {
        line = Encoder.CurrentSgr.View();
        AppendRowEscape(line);
      }
    }
  } else {
    run.LineFlags[run.SavedIndex] = {run.EndsAtRowEnd, run.RowCrossed};
    if (!run.EndsAtRowEnd) {
      line.Append(kEsc);
      line.Append("[s");
    }
    Show(kLengthField, static_cast<long>(line.Length()));
    Encoder.LineTable[run.SavedIndex] = line.View();
    line = Encoder.CurrentSgr.View();
    run.RowCrossed = false;
    ++run.SavedIndex;
  }
  Show(kFileLinesField, Encoder.FileLines + 1);
  ++Encoder.FileLines;
  run.SgrPending = false;
}

// Appends the character of the byte at k and counts it into its row.
void AppendCharacter(EncoderRun& run, bool positioned, int k) {
  if (run.SgrPending) Encoder.OutLine.Append(Encoder.CurrentSgr);
  Encoder.OutLine.Append(static_cast<char>(Dialog.Image[static_cast<std::size_t>(k)]));
  if (++run.ColumnCount == kScreenColumns) {
    Show(kTextLinesField, Encoder.RowNo);
    ++Encoder.RowNo;
    if (positioned) AppendRowEscape(Encoder.OutLine);
    run.ColumnCount = 0;
    run.RowCrossed = true;
    run.EndsAtRowEnd = true;
  } else {
    run.EndsAtRowEnd = false;
  }
  run.SgrPending = false;
}

}  // namespace

void EncodeScreen() {
  DrawStatusFrame();
  DrawEncoderLabels();

  Encoder.FileLines = 0;
  Encoder.CellIndex = 0;
  Encoder.RowNo = 1;
  Encoder.CurrentSgr.Clear();
  Encoder.EscapeCount = 1;
  EncoderRun run;
  run.NextAttr = Dialog.Image[1];

  const bool positioned = Dialog.ClearFirst || Dialog.HomeFirst;
  OutputLine& line = Encoder.OutLine;
  line = "\x1b[25;1H";
  if (Dialog.ClearFirst) line = "\x1b[2J";
  if (Dialog.HomeFirst) line = "\x1b[H";

  FastWriteAt(4, 4, 0, 0, "  ");
  MoveCursor(5, 4);

  // Rows beyond the image's 25 are never read; a count of 0 or less walks one
  // byte and ends one line. The product is an int: a count below -204 times
  // 160 does not fit 16 bits.
  const int rows = Dialog.ActiveLines > kScreenRows ? kScreenRows : Dialog.ActiveLines;
  const int end = rows * kRowBytes;

  int k = 0;
  for (;;) {
    if (run.CurAttr != run.NextAttr) {
      AttrToSgr(run.NextAttr);
      run.CurAttr = run.NextAttr;
      run.SgrPending = true;
      ++Encoder.EscapeCount;
    }
    const bool character = k % 2 == 0;
    if (character) AppendCharacter(run, positioned, k);
    Show(kCharsField, k);
    // After cell 1999 this is byte 4001, inside the buffer's zero tail.
    if (character) run.NextAttr = Dialog.Image[static_cast<std::size_t>(k + 3)];
    ++k;
    Encoder.CellIndex = static_cast<std::int16_t>(k);

    const bool last = k >= end;
    if (static_cast<int>(Encoder.CurrentSgr.Length() + line.Length()) > kLineLengthLimit || last) {
      EndLine(run, positioned, last);
      if (last) break;  // end never passes the image's 4000 bytes
    }
  }

  Show(kCharsField, Encoder.CellIndex);
  SetForeground(15);
  if (!positioned) WriteSavedLines(run);
}
