// How fast the colour encoder's core is (what the command line runs), as a
// ratio against a floor measured in the same run: a bare loop that writes the
// same bytes from a 256-entry escape table straight into its output, with
// nothing the core does not also need (no line buffer, no zero-filled string).
// The screen changes colour at every cell, the encoder's worst case.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "encoder/core/bare_colour_floor.hpp"
#include "encoder/core/colour_file.hpp"
#include "testing/bench_ratios.hpp"
#include "testing/test_image.hpp"

namespace {

// The longest escapes, alternating, so every cell has an escape of its own.
ImageBuffer Colourful() {
  TestImage image;
  for (int cell = 0; cell < 2000; ++cell)
    image.Put(cell, static_cast<std::uint8_t>('a' + cell % 26), cell % 2 == 0 ? 0x8F : 0xCF);
  return image.Bytes;
}

const ColourAnswers kAnswers = {25, true, false};

void CoreColourful(benchmark::State& state) {
  const ImageBuffer image = Colourful();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string file = ColourFileBytes(image, kAnswers, {});
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes/screen"] = static_cast<double>(bytes);
}

void BareColourful(benchmark::State& state) {
  const ImageBuffer image = Colourful();
  constexpr std::size_t kRoom = 65536;
  std::string check(kRoom, '\0');
  const std::size_t size = bare_floor::BareEncode(image, check.data(), bare_floor::NoPanel{});
  if (check.substr(0, size) != ColourFileBytes(image, kAnswers, {})) {
    state.SkipWithError("the bare loop's bytes differ from the encoder's");
    return;
  }
  for (auto _ : state) {
    // A fresh buffer per screen, as the core returns a fresh string; not zeroed.
    std::unique_ptr<char[]> file(new char[kRoom]);
    benchmark::DoNotOptimize(bare_floor::BareEncode(image, file.get(), bare_floor::NoPanel{}));
    benchmark::DoNotOptimize(file.get());
  }
}

BENCHMARK(CoreColourful);
BENCHMARK(BareColourful);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv, {{"CoreColourful", "BareColourful", 2.0}});
}
