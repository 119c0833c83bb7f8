// How fast verify and decode are, as ratios against a floor measured in the
// same run: a bare loop over the same bytes that skips each escape and
// stores each character into a screen of cells, once per byte, as little
// as a terminal can do with the file. The file has the shape of the
// encoder's longest: 23 rows after a clear whose colour changes at every
// cell, lines broken at about 230 bytes with the position saved and restored
// around the line end, each row crossed with a position escape. (The models
// stand below the encoder, so the benchmark writes its own.)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "terminal_model/ansi_art.hpp"
#include "terminal_model/screen_decode.hpp"
#include "terminal_model/screen_verify.hpp"
#include "testing/bench_ratios.hpp"

namespace {

ScreenImage Colourful() {
  ScreenImage image{};
  for (int cell = 0; cell < 2000; ++cell) {
    image[static_cast<std::size_t>(cell * 2)] = static_cast<std::uint8_t>('a' + cell % 26);
    image[static_cast<std::size_t>(cell * 2 + 1)] = cell % 2 == 0 ? 0x8F : 0xCF;
  }
  return image;
}

std::string ColourfulFile(const ScreenImage& image) {
  constexpr int kRows = 23;
  std::string file = "\x1b[2J";
  std::string line;
  for (int cell = 0; cell < kRows * 80; ++cell) {
    const std::uint8_t ch = image[static_cast<std::size_t>(cell * 2)];
    const std::uint8_t attr = image[static_cast<std::size_t>(cell * 2 + 1)];
    // ANSI 5 blink, background white (PC 4 red is ANSI 1), bright white.
    const std::string sgr = attr == 0x8F ? "\x1b[0;5;40;1;37m" : "\x1b[0;5;41;1;37m";
    if (line.size() + sgr.size() + 1 > 230) {
      file += line + "\x1b[s\r\n";
      line = sgr + "\x1b[u";
    }
    line += sgr;
    line += static_cast<char>(ch);
    if (cell % 80 == 79) line += "\x1b[" + std::to_string(cell / 80 + 2) + ";1H";
  }
  return file + line + "\r\n\x1b[0m";
}

const ScreenImage kScreen = Colourful();
const std::string kFile = ColourfulFile(kScreen);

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

// ANSI art as scene files have it: 120 rows, runs of colours of a few cells
// each, rows ended by CR LF, a clear screen first.
std::string TallArt() {
  std::string file = "\x1b[0m\x1b[2J";
  for (int row = 0; row < 120; ++row) {
    for (int column = 0; column < 80; column += 4) {
      file += "\x1b[" + std::to_string(30 + (row + column) % 8) + ";" +
              std::to_string(40 + column / 4 % 8) + "m";
      for (int i = 0; i < 4; ++i) file += static_cast<char>(0xB0 + (row + column + i) % 4);
    }
    if (row % 2 == 0) file += "\r\n";  // the odd rows wrap at column 80
  }
  return file + "\x1b[0m";
}

const std::string kArt = TallArt();

std::span<const std::uint8_t> ArtBytes() {
  return {reinterpret_cast<const std::uint8_t*>(kArt.data()), kArt.size()};
}

void ReadTallArt(benchmark::State& state) {
  for (auto _ : state) {
    ArtReading reading = ReadAnsiArt(ArtBytes());
    if (reading.Art.Rows != 180) {
      state.SkipWithError("the art did not read as 180 rows");
      return;
    }
    benchmark::DoNotOptimize(reading);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kArt.size()));
}

// The floor: every byte looked at once, escapes skipped, characters stored
// into a canvas of cells that grows a row at a time.
void BareTallArt(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(25 * 160));
    std::size_t at = 0;
    bool escape = false;
    for (const std::uint8_t byte : ArtBytes()) {
      if (escape) {
        escape = !(byte >= 0x40 && byte != '[');
      } else if (byte == 0x1B) {
        escape = true;
      } else {
        if (at >= cells.size()) cells.resize(cells.size() + 160);
        cells[at] = byte;
        at += 2;
      }
    }
    benchmark::DoNotOptimize(cells.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kArt.size()));
}

BENCHMARK(VerifyColourful);
BENCHMARK(ReadTallArt);
BENCHMARK(BareTallArt);
BENCHMARK(DecodeColourful);
BENCHMARK(BareColourful);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {
                                     {"DecodeColourful", "BareColourful", 5.0},
                                     // Verify runs the four models, each one a decode's work.
                                     {"VerifyColourful", "BareColourful", 15.0},
                                     {"ReadTallArt", "BareTallArt", 4.0},
                                 });
}
