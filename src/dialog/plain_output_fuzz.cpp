// Fuzzes the black & white path: the graphics question, the substitution
// editor and the review over arbitrary images, keys and typed numbers, then
// the plain write. The file must have exactly one CR and 81 bytes a row.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/conversion_state.hpp"
#include "dialog/plain_output.hpp"
#include "testing/fuzz_input.hpp"
#include "testing/harness.hpp"

namespace {

const std::string& ScratchFile() {
  return ScratchFileFor("B&W");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static HeadlessPlatform pc;
  pc = HeadlessPlatform{};
  ResetProgramState(pc, (size & 1) != 0 ? 7 : 3);
  FuzzInput in(data, size);
  std::int16_t activeLines = in.Int16();
  std::uint8_t keyCount = in.Byte() % 32;
  in.Image(Dialog.Image.data());
  in.Keys(pc, keyCount);
  pc.RedirectStdIn(in.Rest());
  Dialog.ActiveLines = activeLines;
  Dialog.BlackWhite = true;
  Dialog.InName = "FUZZ.BIN";
  Dialog.OutName = "FUZZ.B&W";
  if (DosTextCreate(ScratchFile(), Dialog.OutFile) != 0) std::abort();
  bool written = false;
  try {
    ReviewSubstitutions();
    WritePlainText();
    written = true;
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnded& end) {
    if (end.Code != 0 && end.Code != 106) std::abort();
  }
  DosTextClose(Dialog.OutFile);
  if (written) {
    int rows = activeLines > 25 ? 25 : (activeLines < 1 ? 1 : activeLines);
    if (std::filesystem::file_size(ScratchFile()) != static_cast<std::uintmax_t>(1 + 81 * rows)) {
      std::abort();
    }
  }
  return 0;
}
