// Fuzzes the colour path: the encoder's core (with the stored lines of the
// unpositioned form) over arbitrary images, active-line counts and framing
// answers, then the framing tail with scripted answers. Every line must keep
// to the length limit, and the counters must end where the walk says. No
// status panel watches the walk, and the output (/dev/null, for the tail) is
// opened once for the whole run, so the time goes to the encoder. The walk
// without a watcher (which takes stretches of one colour whole) must write
// what the walk with one (byte by byte) writes, in either framing.
#include <cstdlib>
#include <string>

#include "common/conversion_state.hpp"
#include "dialog/framing.hpp"
#include "dialog/harness/harness.hpp"
#include "encoder/core/colour_encoding.hpp"
#include "encoder/encoder_state.hpp"
#include "encoder/encoder_test_util.hpp"
#include "testing/fuzz_input.hpp"

namespace {

constexpr std::size_t kLongestLine = 240;
int gLines = 0;

void CheckLine(std::string_view line, std::string_view) {
  if (line.size() > kLongestLine) std::abort();
  ++gLines;
}

// The walk's lines, each ended by a newline, with or without a watcher.
std::string Walked(const ImageBuffer& image, const ColourAnswers& answers, bool watched) {
  std::string lines;
  EncoderState state;
  state.Sink = [&lines](std::string_view line, std::string_view) {
    lines += line;
    lines += '\n';
  };
  encoder_test::SilentObserver silent;
  EncodeColour(image, answers, state, watched ? &silent : nullptr);
  return lines;
}

DosTextFile OpenOutputOnce() {
  DosTextFile file;
  if (DosTextCreate("/dev/null", file) != 0) std::abort();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static HeadlessPlatform pc;
  static const DosTextFile output = OpenOutputOnce();
  pc = HeadlessPlatform{};
  ResetProgramState(pc, 3);
  FuzzInput in(data, size);
  std::int16_t activeLines = in.Int16();
  std::uint8_t flags = in.Byte();
  in.Image(Dialog.Image.data());
  in.Keys(pc, 4);
  pc.RedirectStdIn(in.Rest());
  Dialog.ActiveLines = activeLines;
  Dialog.ClearFirst = (flags & 1) != 0;
  Dialog.HomeFirst = (flags & 2) != 0;
  Dialog.OutFile = output;
  gLines = 0;
  Encoder.Sink = CheckLine;
  const ColourAnswers either{activeLines, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
  if (Walked(Dialog.Image, either, false) != Walked(Dialog.Image, either, true)) std::abort();
  try {
    EncodeColour(Dialog.Image, {Dialog.ActiveLines, Dialog.ClearFirst, Dialog.HomeFirst}, Encoder);
    int rows = activeLines > 25 ? 25 : activeLines;
    if (Encoder.RowNo != (rows >= 1 ? rows + 1 : 1)) std::abort();
    if (Encoder.FileLines != gLines || gLines < 1) std::abort();
    WriteFramingTail();
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnded& end) {
    if (end.Code != 106) std::abort();
  }
  // The output stays open for the next input: the next reset must not close it.
  Dialog.OutFile = DosTextFile{};
  return 0;
}
