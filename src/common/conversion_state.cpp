// The conversion's program-wide values and the one way the output file is written.
#include "common/conversion_state.hpp"

#include "platform/pc/run_error.hpp"

DialogState Dialog;

void ResetDialog() {
  DosTextDiscard(Dialog.OutFile);
  if (Dialog.ImageFile.Handle >= 0) DosClose(Dialog.ImageFile);
  Dialog = DialogState{};
}

void WriteOutFile(std::string_view text, std::string_view place) {
  int rc = DosTextWrite(Dialog.OutFile, text);
  if (rc != 0) RunError(rc, place);
}
