// Fuzzes the black & white path: the graphics question, the substitution
// editor and the review over arbitrary images, keys and typed numbers, then
// the plain write. The file must be a CR, then each active row's 80
// characters as the reviewed image holds them and a CR.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "common/conversion_state.hpp"
#include "dialog/harness/harness.hpp"
#include "dialog/plain_output.hpp"
#include "testing/fuzz_input.hpp"

namespace {

const std::string& ScratchFile() {
  return ScratchFileFor("B&W");
}

// One CR, then for each active row (at least one, at most 25) the row's 80
// characters as the image holds them after the review, and a CR.
void CheckPlainFile(std::int16_t activeLines) {
  const int rows = activeLines > 25 ? 25 : (activeLines < 1 ? 1 : activeLines);
  std::ifstream in(ScratchFile(), std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (file.size() != static_cast<std::size_t>(1 + 81 * rows) || file[0] != '\r') std::abort();
  for (int row = 0; row < rows; ++row) {
    const std::size_t line = 1 + static_cast<std::size_t>(row) * 81;
    for (std::size_t column = 0; column < 80; ++column) {
      const std::uint8_t expected = Dialog.Image[static_cast<std::size_t>(row) * 160 + column * 2];
      if (static_cast<std::uint8_t>(file[line + column]) != expected) std::abort();
    }
    if (file[line + 80] != '\r') std::abort();
  }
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
  if (written) CheckPlainFile(activeLines);
  return 0;
}
