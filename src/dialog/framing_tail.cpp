// The colour file's tail: the reset escape and, as the operator chooses, the
// clean-up of the rows below the picture (menus and bulletins) or one
// cursor-up escape (a welcome screen before the host's own prompt).
#include <string_view>

#include "common/blanks.hpp"
#include "common/conversion_state.hpp"
#include "dialog/framing.hpp"
#include "dialog/key_choice.hpp"
#include "encoder/core/colour_file.hpp"
#include "encoder/encoder_state.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"

namespace {

constexpr std::string_view kPlace = "WriteFramingTail";

void Append(std::string_view text) {
  WriteOutFile(text, kPlace);
}

void AskBottomCleanUp() {
  ConsoleOutAt(5, 12, "Clears out anything left at bottom up to current status");
  ConsoleOutAt(5, 13, "Is This a Menu or Internal Bulletin File ?? Press Y or N ... ");
  const bool menu = KeyChoice("YN") == 'Y';
  ConsoleOutAt(5, 12, Blanks(55));
  ConsoleOutAt(5, 13, Blanks(61));
  if (!menu) return;
  Dialog.NumText = EscapeNumber(Encoder.RowNo);
  Append(MenuCleanUp(Encoder.RowNo));
  // The clean-up counts RowNo on down to the last row it blanks.
  if (Encoder.RowNo < kLastCleanedRow) Encoder.RowNo = kLastCleanedRow;
}

void AskCursorUp() {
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
  // FileLines holds the lines-up count from here on; the encoder is done with it.
  Encoder.FileLines = StdInReadInt();
  Dialog.NumText = EscapeNumber(Encoder.FileLines);
  Append(CursorUp(Encoder.FileLines));
  ConsoleOutAt(5, 12, Blanks(27));
  ConsoleOutAt(5, 13, Blanks(32));
}

}  // namespace

void WriteFramingTail() {
  Append(kResetEscape);
  MoveCursor(5, 12);
  if (!Dialog.ClearFirst && !Dialog.HomeFirst) return;
  if (Dialog.ClearFirst) {
    AskCursorUp();
  } else {
    AskBottomCleanUp();
  }
}
