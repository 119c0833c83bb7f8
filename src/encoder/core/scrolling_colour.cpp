// The scrolling colour form: walks the active rows cell by cell into one
// buffer, a colour escape before each change of attribute, and ends output
// lines by the length rule at places that both kinds of terminal take alike:
// inside a row, never right after its 80th character.
#include "encoder/core/scrolling_colour.hpp"

#include <algorithm>
#include <cstring>

#include "common/decimal_text.hpp"
#include "encoder/core/encoding_state.hpp"
#include "encoder/core/sgr_table.hpp"
#include "encoder/core/tail_escapes.hpp"

namespace {

constexpr std::string_view kReset = kResetEscape;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kUp = kCursorUpOne;
constexpr std::size_t kLimit = static_cast<std::size_t>(kLineLengthLimit);
// What one cell may add: the longest escape and the character.
constexpr std::size_t kMostPerCell = kLongestSgr + 1;
// What a line end inside a row adds: the reset, CR LF, ESC "[A" and ESC "[79C".
constexpr std::size_t kMostPerBreak = kReset.size() + kLineEnd.size() + kUp.size() + 5;
// No attribute: after a reset, and before the first cell.
constexpr int kNoColour = -1;

// The walk's output. It writes into a buffer sized for the worst case, so
// that no append checks for room.
struct Walk {
  const Picture& Source;
  EncoderObserver* Observer;
  char* Out;
  char* LineStart;
  int Current = kNoColour;  // the attribute the terminal draws in
  int Escapes = 1;          // as the positioned walk counts them, from 1
  int Lines = 0;

  void Put(std::string_view text) {
    std::memcpy(Out, text.data(), text.size());
    Out += text.size();
  }
  std::size_t LineLength() const { return static_cast<std::size_t>(Out - LineStart); }
  // What the cell adds after the cell before it, in whose colour it would start.
  static std::size_t Cost(std::uint8_t attribute, int before) {
    return (attribute == before ? 0 : SgrFor(attribute).size()) + 1;
  }

  void PutCell(std::uint8_t character, std::uint8_t attribute) {
    if (attribute != Current) {
      const std::string_view sgr = SgrFor(attribute);
      if (Observer != nullptr) Observer->EscapeBuilt(sgr, Escapes);
      ++Escapes;
      Put(sgr);
      Current = attribute;
    }
    *Out++ = static_cast<char>(character);
  }

  // Ends the line after `column` (1 to 79) characters of the row and goes
  // back to that place: the line feed may have scrolled or not, the cursor
  // comes back up one row either way.
  void EndLineInRow(int column) {
    Put(kReset);
    ++Lines;
    if (Observer != nullptr) Observer->LineEnded(static_cast<int>(LineLength()), Lines);
    Put(kLineEnd);
    LineStart = Out;
    Put(kUp);
    Put("\x1b[");
    Put(DecimalText(column).View());
    *Out++ = 'C';
    Current = kNoColour;
  }

  // One row, all 80 cells. A line is ended before a cell once the line, the
  // cell and the reset would pass the limit; before the 80th also when the
  // next row's first cell would not fit after it, so that no line ends right
  // after a row's last character. The previous row's 80th cell was checked
  // that way, so the first cell of a row always fits.
  void Row(int row, bool last) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const std::uint8_t attribute = Source.Attr(row, column);
      std::size_t need = Cost(attribute, Current) + kReset.size();
      if (column == kScreenColumns - 1 && !last) need += Cost(Source.Attr(row + 1, 0), attribute);
      if (LineLength() + need > kLimit) EndLineInRow(column);
      PutCell(Source.Char(row, column), attribute);
      if (Observer != nullptr) {
        const auto at = static_cast<int>(Picture::Offset(row, column));
        Observer->ByteDone(at);
        Observer->ByteDone(at + 1);
      }
    }
    if (Observer != nullptr) Observer->RowDone(row + 1);
  }
};

}  // namespace

std::string ScrollingColourBytes(const Picture& picture, int activeLines, bool clearFirst,
                                 EncoderObserver* observer) {
  // Only rows the cells hold are read, whatever Rows says.
  const int available = std::min(picture.Rows, static_cast<int>(picture.Cells.size() / kRowBytes));
  const int rows = available < 1 ? 0 : std::clamp(activeLines, 1, available);
  const auto cells = static_cast<std::size_t>(rows * kScreenColumns);
  // A line ended by the length rule is longer than 196 characters, at most 13
  // of them before its first cell and 15 for each cell: more than ten cells.
  const std::size_t most = kIceColoursOn.size() + kClearAndHome.size() + cells * kMostPerCell +
                           (cells / 10 + 1) * kMostPerBreak + kReset.size();
  std::string bytes(most, '\0');

  Walk walk{picture, observer, bytes.data(), bytes.data()};
  if (picture.Ice) walk.Put(kIceColoursOn);
  if (clearFirst) walk.Put(kClearAndHome);
  for (int row = 0; row < rows; ++row) walk.Row(row, row == rows - 1);
  walk.Put(kReset);
  if (observer != nullptr) {
    observer->LineEnded(static_cast<int>(walk.LineLength()), walk.Lines + 1);
    observer->ByteDone(rows * kRowBytes);
  }
  bytes.resize(static_cast<std::size_t>(walk.Out - bytes.data()));
  return bytes;
}
