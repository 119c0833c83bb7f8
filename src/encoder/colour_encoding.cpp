// The colour encoder's core: walks the active rows byte by byte, puts a colour
// escape before each character whose attribute differs from the one before,
// keeps output lines within the length rule, and hands each finished line to
// the sink. The positioned form hands lines on as they end; the unpositioned
// form stores them and hands them on at the end behind their cursor prefixes.
#include "encoder/colour_encoding.hpp"

#include "encoder/saved_lines.hpp"
#include "encoder/sgr_table.hpp"

namespace {

constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kPlace = "EncodeScreen";

// One walk: the values every step reads, so the steps stay small.
struct Walk {
  const ImageBuffer& Image;
  EncoderState& State;
  EncoderObserver* Observer;
  bool Positioned;
  EncoderRun Run;

  void BuildSgr(std::uint8_t attribute) {
    State.CurrentSgr = SgrFor(attribute);
    if (Observer != nullptr) Observer->EscapeBuilt(State.CurrentSgr.View(), State.EscapeCount);
  }

  void AppendRowEscape(OutputLine& line) const {
    line.Append(kEsc);
    line.Append('[');
    line.Append(RowText[State.RowNo]);
    line.Append(";1H");
  }

  void LineEnded(std::size_t length) const {
    if (Observer != nullptr) Observer->LineEnded(static_cast<int>(length), State.FileLines + 1);
  }

  // Ends the line being assembled and begins its continuation in OutLine.
  void EndLine(bool last) {
    OutputLine& line = State.OutLine;
    // The continuation opens with the next character's colour; the walk builds
    // and counts the same escape again before that character.
    if (!last && Run.CurAttr != Run.NextAttr) BuildSgr(Run.NextAttr);
    if (Positioned) {
      if (!Run.EndsAtRowEnd) {
        line.Append(kEsc);
        line.Append("[s");
        State.Sink(line.View(), kPlace);
        LineEnded(line.Length());
        line = State.CurrentSgr.View();
        line.Append(kEsc);
        line.Append("[u");
      } else {
        State.Sink(line.View(), kPlace);
        LineEnded(line.Length());
        if (!last) {
          line = State.CurrentSgr.View();
          AppendRowEscape(line);
        }
      }
    } else {
      Run.LineFlags[Run.SavedIndex] = {Run.EndsAtRowEnd, Run.RowCrossed};
      if (!Run.EndsAtRowEnd) {
        line.Append(kEsc);
        line.Append("[s");
      }
      LineEnded(line.Length());
      State.LineTable[Run.SavedIndex] = line.View();
      line = State.CurrentSgr.View();
      Run.RowCrossed = false;
      ++Run.SavedIndex;
    }
    ++State.FileLines;
    Run.SgrPending = false;
  }

  // Appends the character of the byte at k and counts it into its row.
  void AppendCharacter(std::size_t k) {
    if (Run.SgrPending) State.OutLine.Append(State.CurrentSgr);
    State.OutLine.Append(static_cast<char>(Image[k]));
    if (++Run.ColumnCount == kScreenColumns) {
      if (Observer != nullptr) Observer->RowDone(State.RowNo);
      ++State.RowNo;
      if (Positioned) AppendRowEscape(State.OutLine);
      Run.ColumnCount = 0;
      Run.RowCrossed = true;
      Run.EndsAtRowEnd = true;
    } else {
      Run.EndsAtRowEnd = false;
    }
    Run.SgrPending = false;
  }
};

}  // namespace

void EncodeColour(const ImageBuffer& image, const ColourAnswers& answers, EncoderState& state,
                  EncoderObserver* observer) {
  state.FileLines = 0;
  state.CellIndex = 0;
  state.RowNo = 1;
  state.CurrentSgr.Clear();
  state.EscapeCount = 1;
  Walk walk{image, state, observer, answers.ClearFirst || answers.HomeFirst, {}};
  EncoderRun& run = walk.Run;
  run.NextAttr = image[1];

  OutputLine& line = state.OutLine;
  line = "\x1b[25;1H";
  if (answers.ClearFirst) line = "\x1b[2J";
  if (answers.HomeFirst) line = "\x1b[H";

  // Rows beyond the image's 25 are never read; a count of 0 or less walks one
  // byte and ends one line. The product is an int: a count below -204 times
  // 160 does not fit 16 bits.
  const int rows = answers.ActiveLines > kScreenRows ? kScreenRows : answers.ActiveLines;
  const int end = rows * kRowBytes;

  int k = 0;
  for (;;) {
    if (run.CurAttr != run.NextAttr) {
      walk.BuildSgr(run.NextAttr);
      run.CurAttr = run.NextAttr;
      run.SgrPending = true;
      ++state.EscapeCount;
    }
    const bool character = k % 2 == 0;
    const auto at = static_cast<std::size_t>(k);
    if (character) walk.AppendCharacter(at);
    if (observer != nullptr) observer->ByteDone(k);
    // After cell 1999 this is byte 4001, inside the buffer's zero tail.
    if (character) run.NextAttr = image[at + 3];
    ++k;
    state.CellIndex = static_cast<std::int16_t>(k);

    const bool last = k >= end;
    if (static_cast<int>(state.CurrentSgr.Length() + line.Length()) > kLineLengthLimit || last) {
      walk.EndLine(last);
      if (last) break;  // end never passes the image's 4000 bytes
    }
  }

  if (observer != nullptr) observer->ByteDone(state.CellIndex);
  if (!walk.Positioned) WriteSavedLines(run, state);
}
