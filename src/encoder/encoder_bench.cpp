// How long EncodeScreen takes for a whole screen on the headless platform,
// status panel included: a plain screen and one whose colour changes at every
// cell, in both output forms, into memory and into a real file.
#include <benchmark/benchmark.h>

#include "encoder/encoder_fixture.hpp"
#include "encoder/encoder_state.hpp"
#include "encoder/encoder_test_util.hpp"
#include "encoder/screen_encoder.hpp"

namespace {

using encoder_test::Image;

std::size_t gBytes = 0;

void CountLine(std::string_view line, std::string_view) {
  gBytes += line.size() + 2;
}

Image Plain() {
  return Image(' ', 0x07);
}

// The longest escape before every character.
Image Colourful() {
  Image image;
  for (int cell = 0; cell < 2000; ++cell)
    image.Put(cell, static_cast<std::uint8_t>('a' + cell % 26), cell % 2 == 0 ? 0x8F : 0xCF);
  return image;
}

enum class Output { Memory, File };

void Encode(benchmark::State& state, Image (*make)(), bool positioned, Output output) {
  EncoderFixture h;
  make().Load();
  Dialog.ActiveLines = 25;
  Dialog.ClearFirst = positioned;
  if (output == Output::File) {
    if (DosTextCreate("/dev/null", Dialog.OutFile) != 0) {
      state.SkipWithError("cannot open /dev/null");
      return;
    }
  } else {
    Encoder.Sink = CountLine;
  }
  gBytes = 0;
  for (auto _ : state) {
    EncodeScreen();
    benchmark::DoNotOptimize(Encoder.OutLine);
  }
  state.counters["lines"] = Encoder.FileLines;
  if (output == Output::Memory)
    state.counters["bytes/screen"] =
        static_cast<double>(gBytes) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(Encode, plain_positioned, Plain, true, Output::Memory);
BENCHMARK_CAPTURE(Encode, plain_unpositioned, Plain, false, Output::Memory);
BENCHMARK_CAPTURE(Encode, colourful_positioned, Colourful, true, Output::Memory);
BENCHMARK_CAPTURE(Encode, colourful_unpositioned, Colourful, false, Output::Memory);
BENCHMARK_CAPTURE(Encode, colourful_positioned_file, Colourful, true, Output::File);
BENCHMARK_CAPTURE(Encode, colourful_unpositioned_file, Colourful, false, Output::File);

}  // namespace

BENCHMARK_MAIN();
