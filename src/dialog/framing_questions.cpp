// The questions asked before a file is written: how many image rows are
// active and, for colour output, whether the file begins with a clear screen
// or a cursor home; then the screen is cleared and the output file created.
// What a colour file gets after the encoded screen is in framing_tail.cpp.
#include "common/active_lines.hpp"
#include "common/blanks.hpp"
#include "common/conversion_state.hpp"
#include "dialog/framing.hpp"
#include "dialog/key_choice.hpp"
#include "platform/pc/pc_colours.hpp"
#include "platform/pc/run_error.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"
#include "screen/video_writer.hpp"

namespace {

constexpr std::string_view kLinesHint =
    "Answer above is usually the Max you see in the left Column";
constexpr std::string_view kLinesPrompt = "Enter the Number of Active Text Lines ===>> ";
constexpr std::string_view kClearHint = "This is usually for you ZKWELCOM screen";
constexpr std::string_view kClearQuestion =
    "Include a Clear Screen at the Beginning of the file ?? Y/N ..";
constexpr std::string_view kHomeHint = "This is usually Yes to Overwrite & Clean up bottom";
constexpr std::string_view kHomeQuestion = "Home the Cursor at the Start ??  Press Y or N .... ";

static_assert(kClearHint.size() == 39 && kClearQuestion.size() == 61);

bool AskYesNo(std::string_view hint, std::string_view question) {
  FastWriteAt(4, 24, kYellow, kBlack, hint);
  FastWriteAt(4, 25, kYellow, kBlack, question);
  return KeyChoice("YN") == 'Y';
}

}  // namespace

void AskFramingOptions() {
  FastWriteAt(4, 25, kYellow, kBlack, kLinesHint);
  FastWriteAt(4, 24, kYellow, kBlack, kLinesPrompt);
  MoveCursor(48, 24);
  Dialog.ActiveLines = LimitActiveLines(StdInReadInt());
  MoveCursor(3, 24);
  FastWriteAt(4, 25, kYellow, kBlack, Blanks(58));
  // Also the first five columns of the typed answer.
  FastWriteAt(4, 24, kYellow, kBlack, Blanks(49));

  Dialog.ClearFirst = false;
  Dialog.HomeFirst = false;
  if (!Dialog.BlackWhite) {
    Dialog.ClearFirst = AskYesNo(kClearHint, kClearQuestion);
    FastWriteAt(4, 24, kYellow, kBlack, Blanks(kClearHint.size()));
    FastWriteAt(4, 25, kYellow, kBlack, Blanks(kClearQuestion.size()));
    // The clearing below erases this question's lines.
    if (!Dialog.ClearFirst) Dialog.HomeFirst = AskYesNo(kHomeHint, kHomeQuestion);
  }

  SetWindow(1, 1, 80, 25);
  ClearWindow();
  int rc = DosTextCreate(Dialog.OutName.View(), Dialog.OutFile);
  if (rc != 0) RunError(rc, "AskFramingOptions");
}
