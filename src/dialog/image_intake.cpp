// The screen image intake, the first stage of every conversion: asks for the
// image file's name, tests and loads the file, shows it with the row ruler
// and asks the operator to confirm it. Choosing the output kind is not here.
#include "dialog/image_intake.hpp"

#include "common/blanks.hpp"
#include "common/conversion_state.hpp"
#include "dialog/key_choice.hpp"
#include "encoder/encoder_state.hpp"
#include "platform/pc/pc_colours.hpp"
#include "platform/pc/run_error.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"
#include "screen/video_writer.hpp"

namespace {

constexpr std::string_view kPlace = "LoadScreenImage";
constexpr std::string_view kQuestion = "Is this the right screen ??  Press Y or N .... ";

// The name prompt's hint, then an empty row.
void ShowHint() {
  ConsoleOut("Drive: is Optional.  Press Return Only to Exit ....");
  ConsoleLineEnd();
  ConsoleLineEnd();
}

// Asks on the name line until a name that opens or an empty one is typed.
// The typed name stays on the screen; each retry comes on the row below it.
void ReadNameUntilItOpens() {
  for (;;) {
    MoveCursor(4, CursorRow());
    ConsoleOut("Enter Name of Binary File to Convert ===>> ");
    // Re-opening drops whatever an earlier read left on its line.
    StdInReopen();
    StdInReadString(Dialog.InName);
    Dialog.FileOk = FileExists(Dialog.InName.View());
    if (Dialog.InName.Empty() || Dialog.FileOk) return;
    MoveCursor(4, CursorRow());
    ClearToLineEnd();
    MoveCursor(4, CursorRow() + 2);
    SetForeground(kLightRed);
    ConsoleOut("The Given file Does not exist .... ");
    SetForeground(kYellow);
    MoveCursor(4, CursorRow() - 2);
  }
}

// The confirmation below the shown image; true on Y.
bool OperatorConfirms() {
  SetForeground(kYellow);
  FastWriteAt(3, 24, kBlack, kBlack, " ");
  MoveCursor(3, 24);
  FastWriteAt(4, 24, kYellow, kBlack, kQuestion);
  KeyChoice("YN");
  FastWriteAt(4, 24, kBlack, kBlack, Blanks(kQuestion.size()));
  return UpperCase(Dialog.LastKey) == 'Y';
}

}  // namespace

bool FileExists(std::string_view name) {
  FileName shortened = name;
  DosFile file;
  if (DosOpenRead(shortened.View(), file) != 0) return false;
  return DosClose(file) == 0;
}

bool LoadScreenImage() {
  Dialog.Image.fill(0);
  int rc = DosOpenRead(Dialog.InName.View(), Dialog.ImageFile);
  if (rc != 0) RunError(rc, kPlace);
  // Only the screen's 4000 bytes are ever read; a failed or short read is the
  // operator's to hear about, not fatal.
  int got = 0;
  bool accepted =
      DosRead(Dialog.ImageFile, Dialog.Image.data(), kImageBytes, got) == 0 && got == kImageBytes;
  if (accepted) {
    long size = 0;
    rc = DosFileSize(Dialog.ImageFile, size);
    if (rc != 0) RunError(rc, kPlace);
    accepted = size <= kImageBufferBytes;
  }
  rc = DosClose(Dialog.ImageFile);
  if (rc != 0) RunError(rc, kPlace);
  return accepted;
}

void ShowScreenImage() {
  if (IsMonochrome()) {
    CopyToVideoBuffer(true, Dialog.Image.data());
  } else {
    // In the colour text modes the display is dark while the page is replaced.
    bool darken = VideoModeNumber() < 7;
    if (darken) VideoOff();
    CopyToVideoBuffer(false, Dialog.Image.data());
    if (darken) VideoOn();
  }
  // FileLines is the ruler's row counter here; the encoder sets it afresh.
  for (Encoder.FileLines = 1; Encoder.FileLines <= kScreenRows; ++Encoder.FileLines) {
    MoveCursor(1, Encoder.FileLines);
    ConsoleOutNumber(Encoder.FileLines, 2);
  }
  SetForeground(kWhite);
  SetWindow(3, 24, 80, 25);
  ClearWindow();
  SetWindow(1, 1, 80, 25);
  struct Label {
    int Row;
    std::string_view Text;
  } constexpr kLabels[] = {
      {22, "Left Hand"},
      {23, "Row #'s"},
      {24, "Not your"},
      {25, "Screen"},
  };
  for (const Label& label : kLabels) {
    MoveCursor(70, label.Row);
    ConsoleOut(label.Text);
  }
}

bool AskScreenImage() {
  for (;;) {
    ShowHint();
    ReadNameUntilItOpens();
    if (Dialog.InName.Empty()) return false;
    ClearWindow();
    Dialog.FileOk = LoadScreenImage();
    if (!Dialog.FileOk) {
      MoveCursor(1, 1);
      ConsoleOut("The File Specified does not appear to be a Binary File !!");
      ConsoleLineEnd();
      ConsoleLineEnd();
      continue;
    }
    ShowScreenImage();
    Dialog.FileOk = OperatorConfirms();
    if (Dialog.FileOk) return true;
    SetWindow(1, 1, 80, 25);
    ClearWindow();
  }
}
