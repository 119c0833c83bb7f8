// How fast the container readers are, each against a floor measured in the
// same run: a bare loop over the same file's bytes that looks at each byte
// once and stores it into a picture's cells, as little as any reader of
// the file can do. The files are a 200-row picture of art's shape (runs of
// a colour, characters of the shading blocks and letters) in each
// container, written as the editors write them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "reading/container.hpp"
#include "reading/container_writer_test_util.hpp"
#include "testing/bench_ratios.hpp"

namespace {

constexpr int kRows = 200;

Picture ArtShaped() {
  Picture p = BlankPicture(kRows);
  std::mt19937 random(25);
  std::uint8_t attr = 0x07, ch = ' ';
  for (std::size_t at = 0; at < p.Cells.size(); at += 2) {
    if (random() % 8 == 0)
      attr = static_cast<std::uint8_t>(1 + random() % 0x7F);  // PCBoard has no @X00
    if (random() % 3 == 0)
      ch = static_cast<std::uint8_t>(random() % 2 ? 0xB0 + random() % 4 : 'A' + random() % 26);
    p.Cells[at] = ch;
    p.Cells[at + 1] = attr;
  }
  p.Ice = true;
  return p;
}

const Picture kArt = ArtShaped();
const container_writer::Out kPalette = container_writer::StandardPalette();
const container_writer::Out kFont = container_writer::MadeUpFont(16);

struct File {
  Container Kind;
  container_writer::Out Bytes;
};

const File& FileOf(Container kind) {
  static const File files[] = {
      {Container::XBin, container_writer::XBin(kArt, kPalette, kFont)},
      {Container::Artworx, container_writer::Artworx(kArt, kPalette, kFont)},
      {Container::IceDraw, container_writer::IceDraw(kArt, kPalette, kFont)},
      {Container::TundraDraw, container_writer::TundraDraw(kArt)},
      {Container::PcBoard, container_writer::PcBoard(kArt)},
  };
  return files[static_cast<int>(kind)];
}

void Read(benchmark::State& state, Container kind) {
  const File& file = FileOf(kind);
  for (auto _ : state) {
    ContainerReading reading = ReadContainer(kind, file.Bytes);
    if (!reading.Reason.empty() || reading.Art.Rows != kRows) {
      state.SkipWithError(("the file did not read back: " + reading.Reason).c_str());
      return;
    }
    benchmark::DoNotOptimize(reading.Art.Cells.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.Bytes.size()));
}

// The floor: each byte looked at once (a marker byte tested, as every
// reader of codes and runs must) and stored into a picture's cells, made
// anew each time. Artworx's cells are the file's bytes as they are, so its
// floor is their copy.
void Bare(benchmark::State& state, Container kind) {
  const File& file = FileOf(kind);
  for (auto _ : state) {
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(kRows * kRowBytes));
    if (kind == Container::Artworx) {
      const std::size_t n = std::min(cells.size(), file.Bytes.size());
      std::copy_n(file.Bytes.end() - static_cast<std::ptrdiff_t>(n), n, cells.begin());
      benchmark::DoNotOptimize(cells.data());
      continue;
    }
    std::size_t at = 0;
    for (const std::uint8_t byte : file.Bytes) {
      if (byte == 0x01) at += 2;
      cells[at] = byte;
      at = at + 1 == cells.size() ? 0 : at + 1;
    }
    benchmark::DoNotOptimize(cells.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.Bytes.size()));
}

BENCHMARK_CAPTURE(Read, xbin, Container::XBin);
BENCHMARK_CAPTURE(Bare, xbin, Container::XBin);
BENCHMARK_CAPTURE(Read, artworx, Container::Artworx);
BENCHMARK_CAPTURE(Bare, artworx, Container::Artworx);
BENCHMARK_CAPTURE(Read, ice_draw, Container::IceDraw);
BENCHMARK_CAPTURE(Bare, ice_draw, Container::IceDraw);
BENCHMARK_CAPTURE(Read, tundra, Container::TundraDraw);
BENCHMARK_CAPTURE(Bare, tundra, Container::TundraDraw);
BENCHMARK_CAPTURE(Read, pcboard, Container::PcBoard);
BENCHMARK_CAPTURE(Bare, pcboard, Container::PcBoard);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {
                                     {"Read/xbin", "Bare/xbin", 3.0},
                                     {"Read/artworx", "Bare/artworx", 3.0},
                                     {"Read/ice_draw", "Bare/ice_draw", 3.0},
                                     {"Read/tundra", "Bare/tundra", 3.0},
                                     {"Read/pcboard", "Bare/pcboard", 3.0},
                                 });
}
