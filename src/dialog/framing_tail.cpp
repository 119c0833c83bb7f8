// The colour file's tail: the reset escape and, as the operator chooses, the
// clean-up of the rows below the picture (menus and bulletins) or one
// cursor-up escape (a welcome screen before the host's own prompt).
#include <string_view>

#include "common/blanks.hpp"
#include "common/conversion_state.hpp"
#include "common/decimal_text.hpp"
#include "dialog/framing.hpp"
#include "dialog/key_choice.hpp"
#include "encoder/encoder_state.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"

namespace {

constexpr std::string_view kPlace = "WriteFramingTail";
// The clean-up blanks the rows below the picture down to this one.
constexpr int kLastCleanedRow = 21;

void Append(std::string_view text) {
  WriteOutFile(text, kPlace);
}

// A number's decimal text, without a field width, kept in NumText (two characters at most).
void SetNumText(int value) {
  Dialog.NumText = DecimalText(value).View();
}

void CleanUpBottom() {
  ConsoleOutAt(5, 12, "Clears out anything left at bottom up to current status");
  ConsoleOutAt(5, 13, "Is This a Menu or Internal Bulletin File ?? Press Y or N ... ");
  const bool menu = KeyChoice("YN") == 'Y';
  ConsoleOutAt(5, 12, Blanks(55));
  ConsoleOutAt(5, 13, Blanks(61));
  if (!menu) return;
  SetNumText(Encoder.RowNo);
  Append("\x1b[");
  Append(Dialog.NumText.View());
  Append(";1f\x1b[K");
  while (Encoder.RowNo < kLastCleanedRow) {
    Append("\x1b[B\x1b[K");
    ++Encoder.RowNo;
  }
  Append("\x1b[");
  Append(Dialog.NumText.View());
  Append(";1f");
}

void CursorUp() {
  ConsoleOutAt(5, 12, "Usually used for your ZKWELCOM screen, places \"Name\" prompt");
  ConsoleOutAt(5, 13, "Do you wish to position the cursor UP after the Display ??");
  ConsoleOutAt(5, 14, "Press Y or N .... ");
  const bool up = KeyChoice("YN") == 'Y';
  ConsoleOutAt(5, 12, Blanks(59));
  ConsoleOutAt(5, 13, Blanks(58));
  ConsoleOutAt(5, 14, Blanks(18));
  if (!up) return;
  ConsoleOutAt(5, 12, "Usually 1 is a Good Choice");
  ConsoleOutAt(5, 13, "How Many Lines Up ?? ===>> ");
  Encoder.FileLines = StdInReadInt();
  SetNumText(Encoder.FileLines);
  Append("\x1b[");
  Append(Dialog.NumText.View());
  Append("A");
  ConsoleOutAt(5, 12, Blanks(27));
  ConsoleOutAt(5, 13, Blanks(32));
}

}  // namespace

void WriteFramingTail() {
  Append("\x1b[0m");
  MoveCursor(5, 12);
  if (!Dialog.ClearFirst && !Dialog.HomeFirst) return;
  if (Dialog.ClearFirst) {
    CursorUp();
  } else {
    CleanUpBottom();
  }
}
