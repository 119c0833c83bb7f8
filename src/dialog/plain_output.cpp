// Black & white output: the graphics question, the review of the substituted
// screen with its abort, redo, take and keep choices, and the plain text file
// of the active rows, each ended by a lone CR.
#include "dialog/plain_output.hpp"

#include <algorithm>

#include "common/conversion_state.hpp"
#include "dialog/key_choice.hpp"
#include "encoder/encoder_state.hpp"
#include "graphics/core/plain_text.hpp"
#include "graphics/graphics_scan.hpp"
#include "graphics/graphics_state.hpp"
#include "graphics/plain_image.hpp"
#include "graphics/substitution_editor.hpp"
#include "platform/pc/pc_colours.hpp"
#include "platform/pc/run_error.hpp"
#include "platform/pc/video_memory.hpp"
#include "screen/console.hpp"
#include "screen/status_panel.hpp"
#include "screen/video_writer.hpp"

namespace {

constexpr std::uint16_t kColourSelectPort = 0x3D9;
constexpr char kCr = 13;

void WriteMenuPiece(int colour, std::string_view text) {
  SetForeground(colour);
  ConsoleOut(text);
}

void WriteReviewMenu() {
  MoveCursor(30, 23);
  WriteMenuPiece(kWhite, "How's This ?? ... ");
  MoveCursor(5, 24);
  WriteMenuPiece(kWhite, "A");
  WriteMenuPiece(kYellow, ")bort (leave program)   ");
  WriteMenuPiece(kWhite, "R");
  WriteMenuPiece(kYellow, ")edo (have another try)");
  WriteMenuPiece(kWhite, "  G");
  WriteMenuPiece(kYellow, ")ood (use this one)");
  MoveCursor(5, 25);
  WriteMenuPiece(kWhite, "U");
  WriteMenuPiece(kYellow, ")se (use full IBM Char Set, but get rid of ANSI)");
}

// One try: a fresh editor run, the substituted copy on the whole screen and
// the menu. Returns the upper-cased choice.
std::uint8_t RunTry() {
  ClearWindow();
  ScanGraphicsChars();
  EditSubstitutions();
  BuildPlainImage();
  CopyToVideoBuffer(IsMonochrome(), Graphics.PlainImage.data());
  WriteReviewMenu();
  MoveCursor(47, 23);
  Dialog.LastKey = WaitKey();
  return UpperCase(Dialog.LastKey);
}

[[noreturn]] void AbortProgram() {
  SetWindow(1, 1, 80, 25);
  SetBackground(kBlack);
  PortWrite(kColourSelectPort, 0);  // black border
  ClearWindow();
  ExitProgram(0);
}

void WriteRowLine() {
  Encoder.OutLine.Append(kCr);
  WriteOutFile(Encoder.OutLine.View(), "WritePlainText");
}

}  // namespace

void ReviewSubstitutions() {
  MoveCursor(5, 20);
  ConsoleOut("Do you wish to replace IBM graphics Characters  Y/N .... ");
  std::uint8_t answer = KeyChoice("YN");
  MoveCursor(5, 20);
  ClearToLineEnd();
  if (answer == 'N') return;
  for (;;) {
    std::uint8_t choice = RunTry();
    if (choice != 'A' && choice != 'R' && choice != 'G' && choice != 'U') continue;
    ClearWindow();
    if (choice == 'R') continue;
    if (choice == 'G') {
      std::copy(Graphics.PlainImage.begin(), Graphics.PlainImage.end(), Dialog.Image.begin());
    }
    if (choice == 'A') AbortProgram();
    return;
  }
}

void WritePlainText() {
  DrawStatusFrame();
  Encoder.FileLines = 0;
  Encoder.OutLine.Clear();
  WriteRowLine();
  // FileLines is the row counter here, from 0 for the top row.
  const int rows = PlainRowCount(Dialog.ActiveLines);
  do {
    Encoder.OutLine = PlainRow(Dialog.Image, Encoder.FileLines).View();
    Encoder.CellIndex = kRowBytes;
    WriteRowLine();
    ++Encoder.FileLines;
  } while (Encoder.FileLines < rows);
}
