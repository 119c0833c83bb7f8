// How fast verify and decode are, as ratios against a floor measured in the
// same run: a bare loop over the same bytes that skips each escape and
// stores each character into a screen of cells, once per byte, as little
// as a terminal can do with the file. The file is the encoder's own for a
// screen whose colour changes at every cell (its longest), 23 active lines
// after a clear.
#include <benchmark/benchmark.h>

#include <string>

#include "encoder/colour_file.hpp"
#include "terminal_model/screen_decode.hpp"
#include "terminal_model/screen_verify.hpp"
#include "testing/bench_ratios.hpp"

namespace {

ImageBuffer Colourful() {
  ImageBuffer image{};
  for (int cell = 0; cell < 2000; ++cell) {
    image[static_cast<std::size_t>(cell * 2)] = static_cast<std::uint8_t>('a' + cell % 26);
    image[static_cast<std::size_t>(cell * 2 + 1)] = cell % 2 == 0 ? 0x8F : 0xCF;
  }
  return image;
}

const ImageBuffer kImage = Colourful();
const std::string kFile = ColourFileBytes(kImage, {23, true, false}, {});

ScreenImage Screen() {
  ScreenImage screen;
  std::copy(kImage.begin(), kImage.begin() + kImageBytes, screen.begin());
  return screen;
}
const ScreenImage kScreen = Screen();

std::span<const std::uint8_t> Bytes() {
  return {reinterpret_cast<const std::uint8_t*>(kFile.data()), kFile.size()};
}

void VerifyColourful(benchmark::State& state) {
  for (auto _ : state) {
    VerifyResult result = Verify(Bytes(), kScreen, 23);
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFile.size()));
}

void DecodeColourful(benchmark::State& state) {
  for (auto _ : state) {
    DecodedScreen decoded = Decode(Bytes());
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFile.size()));
}

void BareColourful(benchmark::State& state) {
  for (auto _ : state) {
    ScreenImage cells{};
    std::size_t at = 0;
    bool escape = false;
    for (const std::uint8_t byte : Bytes()) {
      if (escape) {
        escape = !(byte >= 0x40 && byte != '[');
      } else if (byte == 0x1B) {
        escape = true;
      } else {
        cells[at] = byte;
        at = (at + 2) % cells.size();
      }
    }
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFile.size()));
}

BENCHMARK(VerifyColourful);
BENCHMARK(DecodeColourful);
BENCHMARK(BareColourful);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {
                                     {"DecodeColourful", "BareColourful", 5.0},
                                     {"VerifyColourful", "BareColourful", 10.0},
                                 });
}
