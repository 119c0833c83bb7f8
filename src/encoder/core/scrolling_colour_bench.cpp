// How fast the scrolling colour form is, as a ratio against a floor measured
// in the same run: a bare loop that emits the same bytes from a 256-entry
// escape table and a table of the ways back. The picture is 200 rows that
// change colour at every cell, the form's worst case.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "encoder/core/scrolling_colour.hpp"
#include "encoder/core/sgr_table.hpp"
#include "testing/bench_ratios.hpp"

namespace {

constexpr int kRows = 200;

// The longest escapes, alternating, so every cell has an escape of its own.
Picture Colourful() {
  Picture picture = BlankPicture(kRows);
  for (int cell = 0; cell < kRows * 80; ++cell) {
    picture.Cells[static_cast<std::size_t>(cell) * 2] = static_cast<std::uint8_t>('a' + cell % 26);
    picture.Cells[static_cast<std::size_t>(cell) * 2 + 1] = cell % 2 == 0 ? 0x8F : 0xCF;
  }
  return picture;
}

struct Text {
  char Bytes[16];
  std::size_t Length;
};
// The floor's tables: one array per attribute, and ESC "[A" ESC "[<c>C" per column.
struct Tables {
  Text Sgr[256];
  Text Back[80];
  Tables() {
    for (int a = 0; a < 256; ++a) {
      std::string_view sgr = SgrFor(static_cast<std::uint8_t>(a));
      std::memcpy(Sgr[a].Bytes, sgr.data(), sgr.size());
      Sgr[a].Length = sgr.size();
    }
    for (int c = 1; c < 80; ++c) {
      std::string back = "\x1b[A\x1b[" + std::to_string(c) + "C";
      std::memcpy(Back[c].Bytes, back.data(), back.size());
      Back[c].Length = back.size();
    }
  }
};
const Tables kTables;

// The scrolling form from a cleared screen, written with raw arrays: the same
// line rule and row-end rule, nothing else.
std::size_t BareScrolling(const std::uint8_t* cells, int rows, char* out) {
  char* o = out;
  char* line = o;
  auto put = [&](const char* bytes, std::size_t n) {
    std::memcpy(o, bytes, n);
    o += n;
  };
  put("\x1b[2J\x1b[H", 7);
  int current = -1;
  const int count = rows * 80;
  for (int cell = 0; cell < count; ++cell) {
    const std::uint8_t attr = cells[cell * 2 + 1];
    std::size_t need = (attr == current ? 0 : kTables.Sgr[attr].Length) + 5;
    if (cell % 80 == 79 && cell + 1 < count) {
      const std::uint8_t next = cells[cell * 2 + 3];
      need += (next == attr ? 0 : kTables.Sgr[next].Length) + 1;
    }
    if (static_cast<std::size_t>(o - line) + need > 230) {
      put("\x1b[0m\r\n", 6);
      line = o;
      put(kTables.Back[cell % 80].Bytes, kTables.Back[cell % 80].Length);
      current = -1;
    }
    if (attr != current) {
      put(kTables.Sgr[attr].Bytes, kTables.Sgr[attr].Length);
      current = attr;
    }
    *o++ = static_cast<char>(cells[cell * 2]);
  }
  put("\x1b[0m", 4);
  return static_cast<std::size_t>(o - out);
}

void ScrollingColourful(benchmark::State& state) {
  const Picture picture = Colourful();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string file = ScrollingColourBytes(picture, kRows, true);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes/picture"] = static_cast<double>(bytes);
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

void BareScrollingColourful(benchmark::State& state) {
  const Picture picture = Colourful();
  std::string out(kRows * 80 * 20, '\0');
  const std::size_t size = BareScrolling(picture.Cells.data(), kRows, out.data());
  if (out.substr(0, size) != ScrollingColourBytes(picture, kRows, true)) {
    state.SkipWithError("the bare loop's bytes differ from the encoder's");
    return;
  }
  for (auto _ : state) {
    // A fresh string per picture, as the core returns one.
    std::string file(size, '\0');
    benchmark::DoNotOptimize(BareScrolling(picture.Cells.data(), kRows, file.data()));
    benchmark::DoNotOptimize(file.data());
  }
}

BENCHMARK(ScrollingColourful);
BENCHMARK(BareScrollingColourful);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"ScrollingColourful", "BareScrollingColourful", 2.0}});
}
