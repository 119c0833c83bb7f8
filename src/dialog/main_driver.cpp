// The main driver: runs the stages of each conversion in order and owns
// every orderly end of the program.
#include "dialog/main_driver.hpp"

#include "common/conversion_state.hpp"
#include "dialog/framing.hpp"
#include "dialog/image_intake.hpp"
#include "dialog/key_choice.hpp"
#include "dialog/output_naming.hpp"
#include "dialog/plain_output.hpp"
#include "encoder/screen_encoder.hpp"
#include "platform/pc/pc_colours.hpp"
#include "platform/pc/run_error.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"

// Shows the title once, then runs one conversion after another: image, output kind, framing, and
// either the colour encoder or the plain text path. The stages pass no arguments but work on the
// shared Dialog state, so their order matters: the output question sets BlackWhite, which picks
// the path, and FinishConversion closes OutFile. The loop has no exit of its own; the program ends
// inside the calls it makes.
void ShowTitleScreen() {
  StartConsole();
  ClearWindow();
  SetWindow(10, 5, 80, 25);
  MoveCursor(1, 1);
  SetForeground(kLightGrey);
  ConsoleOut("VELTRANE Conversion Program, Version 1.14, for ZK-Relaynet");
  ConsoleLineEnd();
  ConsoleLineEnd();
  ConsoleOut("      an effort to help get those ANSI files easily !!");
  ConsoleLineEnd();
  ConsoleLineEnd();
  ConsoleOut("  Hope This Helps with those cantankerous ANSI files !!");
  ConsoleLineEnd();
  ConsoleLineEnd();
  ConsoleOut("             Press Any Key to Continue ...... ");
  Dialog.LastKey = WaitKey();
}

void FinishConversion() {
  int rc = DosTextClose(Dialog.OutFile);
  if (rc != 0) RunError(rc, "FinishConversion");
  MoveCursor(20, 18);
  SetForeground(kWhite);
  ConsoleOut("Finished ! Another Conversion ? Press Y or N ...");
  // KeyChoice returns the upper-case letter, so n counts as N; Y returns to the loop in
  // RunProgram.
  if (KeyChoice("YN") != 'N') return;
  StdInClose();
  SetWindow(1, 1, 80, 25);
  ClearWindow();
  ExitProgram(0);
}

void EndOnEmptyName() {
  ClearWindow();
  ExitProgram(0);
}

void RunProgram() {
  ShowTitleScreen();
  for (;;) {
    // Widens the title's window, which began at column 10, row 5, so that the clear reaches the
    // whole screen.
    SetWindow(1, 1, 80, 25);
    ClearWindow();
    StdInReopen();
    if (!AskScreenImage()) EndOnEmptyName();
    // A refused output goes back to the name prompt, as N at the confirmation does.
    if (AskOutputFormat() == OutputChoice::WouldOverwriteTheImage) continue;
    AskFramingOptions();
    if (!Dialog.BlackWhite) {
      EncodeScreen();
      WriteFramingTail();
    } else {
      ReviewSubstitutions();
      WritePlainText();
    }
    FinishConversion();
  }
}
