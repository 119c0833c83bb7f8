// The status panel: the frame drawn through the console, and the running
// values written straight into the video buffer so the console's cursor and
// colours stay where the dialog left them.
#include "screen/status_panel.hpp"

#include "common/decimal_text.hpp"
#include "platform/pc/pc_colours.hpp"
#include "screen/console.hpp"
#include "screen/video_writer.hpp"

namespace {

constexpr std::string_view kTitle = " Zerezu vo VEVU Rirovo Rado \" Dovudaz \" ";
constexpr std::string_view kCredit1 = "   veltrane turns PC text screens into files  ";
constexpr std::string_view kCredit2 = "    for ZK-Relaynet callers     ";
constexpr std::string_view kCredit3 = "  colour  or  plain   ";
// DrawStatusFrame puts these strings at fixed columns and fits the surrounding runs to their
// widths. The title at column 20 fills 20 to 59, the same span as the runs of 40 in rows 1 and 3,
// so a change of length means new columns there.
static_assert(kTitle.size() == 40);
static_assert(kCredit1.size() == 46 && kCredit2.size() == 32 && kCredit3.size() == 22);

// Code page 437 box characters.
constexpr char kDoubleHorizontal = static_cast<char>(205);  // ═
constexpr char kDoubleVertical = static_cast<char>(186);    // ║
constexpr char kSingleHorizontal = static_cast<char>(196);  // ─
constexpr char kSingleVertical = static_cast<char>(179);    // │

// Writes a run of one character at a position through the console.
void Repeat(int column, int row, char ch, int count) {
  MoveCursor(column, row);
  // The cursor stays just after the run, and callers rely on that to place the next character with
  // ConsoleOut.
  for (int i = 0; i < count; ++i) ConsoleOut(ch);
}

void WriteAt(int column, int row, char ch) {
  ConsoleOutAt(column, row, std::string_view(&ch, 1));
}

}  // namespace

// A name longer than kNameLength is cut and a shorter one filled with blanks, so the result has a
// fixed width and covers a longer name drawn there before. Bytes outside a-z pass unchanged.
FileName PadUpper(std::string_view name) {
  FileName padded;
  for (std::size_t i = 0; i < kNameLength; ++i) {
    char ch = i < name.size() ? name[i] : ' ';
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    padded.Append(ch);
  }
  return padded;
}

void DrawStatusFrame() {
  SetForeground(kLightGrey);
  // The two halves grow inwards from the edges: columns 1 to 19 and 78 down to 60. Columns 20 to
  // 59 stay open for the title in row 2 and for the pieces below in row 25.
  for (int i = 0; i <= 18; ++i) {
    WriteAt(i + 1, 2, kDoubleHorizontal);
    WriteAt(78 - i, 2, kDoubleHorizontal);
    WriteAt(i + 1, 25, kDoubleHorizontal);
    WriteAt(78 - i, 25, kDoubleHorizontal);
  }
  Repeat(20, 25, kDoubleHorizontal, 8);
  // Lands in column 28, where the run of 8 from column 20 left the cursor.
  ConsoleOut(static_cast<char>(190));       // ╛
  WriteAt(51, 25, static_cast<char>(212));  // ╘
  Repeat(52, 25, kDoubleHorizontal, 8);
  // The corners must follow the loop, which has already put plain horizontals in these four cells.
  WriteAt(1, 2, static_cast<char>(201));    // ╔
  WriteAt(78, 2, static_cast<char>(187));   // ╗
  WriteAt(1, 25, static_cast<char>(200));   // ╚
  WriteAt(78, 25, static_cast<char>(188));  // ╝
  for (int row = 3; row <= 24; ++row) {
    WriteAt(1, row, kDoubleVertical);
    WriteAt(78, row, kDoubleVertical);
  }

  SetForeground(kBlack);
  SetBackground(kLightGrey);
  ConsoleOutAt(20, 2, kTitle);

  // The foreground is still the black set for the title.
  SetBackground(kBrown);
  ConsoleOutAt(17, 22, kCredit1);
  ConsoleOutAt(24, 23, kCredit2);
  ConsoleOutAt(29, 24, kCredit3);

  SetForeground(kYellow);
  SetBackground(kBlack);
  Repeat(17, 21, '_', 46);
  // Fills columns 29 to 50, the gap left in the bottom border between the end pieces at 28 and 51.
  Repeat(29, 25, '~', 22);
  Repeat(17, 23, '~', 7);
  Repeat(56, 23, '~', 7);
  Repeat(24, 24, '~', 5);
  Repeat(51, 24, '~', 5);

  SetForeground(kWhite);
  Repeat(20, 3, '~', 40);
  Repeat(20, 1, '_', 40);

  SetForeground(kLightMagenta);
  // Ten characters, like the label in row 15, so both names start at column 39.
  ConsoleOutAt(29, 13, "Input is  ");
  SetForeground(kYellow);
  ConsoleOut(PadUpper(Dialog.InName.View()).View());

  SetForeground(kLightMagenta);
  ConsoleOutAt(29, 15, "Output is ");
  SetForeground(kWhite);
  ConsoleOut(PadUpper(Dialog.OutName.View()).View());
}

// Sets no colours, so it has to run while those of DrawStatusFrame still hold. The blanks between
// brackets are the number fields: "Chars.[" takes columns 9 to 15, which leaves 16 to 19 for the
// value.
void DrawEncoderLabels() {
  ConsoleOutAt(9, 5, "Chars.[    ]");
  ConsoleOutAt(24, 5, "Text Lines [  ]");
  ConsoleOutAt(42, 5, "File Lines [  ]");
  ConsoleOutAt(60, 5, "Length [   ]");
  ConsoleOutAt(28, 8, "    Escape Code   Total");

  WriteAt(28, 9, static_cast<char>(218));  // ┌
  Repeat(29, 9, kSingleHorizontal, 16);
  ConsoleOut(static_cast<char>(194));  // ┬
  Repeat(46, 9, kSingleHorizontal, 5);
  ConsoleOut(static_cast<char>(191));  // ┐

  WriteAt(28, 10, kSingleVertical);
  // Blanks wipe whatever an earlier use left inside the box, and bring the cursor to the divider's
  // column 45.
  Repeat(29, 10, ' ', 16);
  ConsoleOut(kSingleVertical);
  Repeat(46, 10, ' ', 5);
  ConsoleOut(kSingleVertical);

  WriteAt(28, 11, static_cast<char>(192));  // └
  Repeat(29, 11, kSingleHorizontal, 16);
  ConsoleOut(static_cast<char>(193));  // ┴
  Repeat(46, 11, kSingleHorizontal, 5);
  ConsoleOut(static_cast<char>(217));  // ┘
}

// Padding on the left lets a shorter value erase the old digits, as when 99 follows 100 in a field
// of 3.
void ShowPanelNumber(int column, int row, int width, long value) {
  FastWriteAt(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), kLightRed, kBlack,
              DecimalText(value, width).View());
}
