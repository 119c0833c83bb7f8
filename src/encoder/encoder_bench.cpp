// How fast the encoder is, as ratios against floors measured in the same run:
// the core (what the command line runs) against a bare loop that emits the
// same bytes from a 256-entry escape table, and the dialog's stage with its
// status panel against a bare loop that also makes the same video stores.
// The screen changes colour at every cell, the encoder's worst case.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "common/conversion_state.hpp"
#include "common/decimal_text.hpp"
#include "encoder/core/colour_file.hpp"
#include "encoder/core/sgr_table.hpp"
#include "encoder/encoder_fixture.hpp"
#include "encoder/encoder_state.hpp"
#include "encoder/encoder_test_util.hpp"
#include "encoder/screen_encoder.hpp"
#include "platform/video_memory.hpp"
#include "testing/bench_ratios.hpp"

namespace {

using encoder_test::Image;

// The longest escapes, alternating, so every cell has an escape of its own.
ImageBuffer Colourful() {
  Image image;
  for (int cell = 0; cell < 2000; ++cell)
    image.Put(cell, static_cast<std::uint8_t>('a' + cell % 26), cell % 2 == 0 ? 0x8F : 0xCF);
  return image.Bytes;
}

const ColourAnswers kAnswers = {25, true, false};

// The floor's escape table: one array per attribute, and the row escapes.
struct Text {
  char Bytes[16];
  std::size_t Length;
};
struct Tables {
  Text Sgr[256];
  Text Row[27];
  Tables() {
    for (int a = 0; a < 256; ++a) {
      std::string_view sgr = SgrFor(static_cast<std::uint8_t>(a));
      std::memcpy(Sgr[a].Bytes, sgr.data(), sgr.size());
      Sgr[a].Length = sgr.size();
    }
    for (int r = 1; r <= 26; ++r) {
      std::string row = "\x1b[" + std::to_string(r) + ";1H";
      std::memcpy(Row[r].Bytes, row.data(), row.size());
      Row[r].Length = row.size();
    }
  }
};
const Tables kTables;

// The video stores of the dialog's panel, made directly.
struct PanelStores {
  std::uint8_t* Page;
  void Put(int column, int row, std::uint8_t attr, std::string_view text) const {
    std::size_t at = CellOffset(column, row);
    for (char ch : text) {
      Page[at] = static_cast<std::uint8_t>(ch);
      Page[at + 1] = attr;
      at += 2;
    }
    ++Video.Generation;
  }
  void Number(int column, int row, int width, long value) const {
    Put(column, row, 12, DecimalText(value, width).View());
  }
  void Escape(const Text& sgr, int count) const {
    Put(29, 10, 0, "               ");
    Put(44 - static_cast<int>(sgr.Length), 10, 14, std::string_view(sgr.Bytes, sgr.Length));
    Number(47, 10, 3, count);
  }
};

// The positioned form of a full screen from a cleared screen, its reset escape
// included, written with raw arrays: the same line rule, nothing else.
template <bool kPanel>
std::size_t BareEncode(const ImageBuffer& image, char* out, const PanelStores& panel) {
  char* o = out;
  char line[300];
  std::size_t n = 0;
  auto put = [&](const Text& text) {
    std::memcpy(line + n, text.Bytes, text.Length);
    n += text.Length;
  };
  auto putText = [&](std::string_view text) {
    std::memcpy(line + n, text.data(), text.size());
    n += text.size();
  };
  auto flush = [&] {
    std::memcpy(o, line, n);
    o += n;
    *o++ = '\r';
    *o++ = '\n';
    if constexpr (kPanel) panel.Number(68, 5, 3, static_cast<long>(n));
  };
  putText("\x1b[2J");
  std::uint8_t cur = 0;
  std::uint8_t next = image[1];
  const Text empty = {{}, 0};
  const Text* sgr = &empty;
  bool pending = false;
  bool rowEnd = false;
  int column = 0;
  int row = 1;
  int escapes = 1;
  int lines = 0;
  for (int k = 0;;) {
    if (cur != next) {
      sgr = &kTables.Sgr[next];
      if constexpr (kPanel) panel.Escape(*sgr, escapes);
      cur = next;
      pending = true;
      ++escapes;
    }
    if ((k & 1) == 0) {
      if (pending) put(*sgr);
      line[n++] = static_cast<char>(image[static_cast<std::size_t>(k)]);
      if (++column == 80) {
        if constexpr (kPanel) panel.Number(36, 5, 2, row);
        put(kTables.Row[++row]);
        column = 0;
        rowEnd = true;
      } else {
        rowEnd = false;
      }
      pending = false;
    }
    if constexpr (kPanel) panel.Number(16, 5, 4, k);
    if ((k & 1) == 0) next = image[static_cast<std::size_t>(k + 3)];
    ++k;
    const bool last = k >= 4000;
    if (sgr->Length + n > 230 || last) {
      if (!last && cur != next) {
        sgr = &kTables.Sgr[next];
        if constexpr (kPanel) panel.Escape(*sgr, escapes);
      }
      if (!rowEnd) {
        putText("\x1b[s");
        flush();
        n = 0;
        put(*sgr);
        putText("\x1b[u");
      } else {
        flush();
        if (!last) {
          n = 0;
          put(*sgr);
          put(kTables.Row[row]);
        }
      }
      if constexpr (kPanel) panel.Number(54, 5, 2, ++lines);
      pending = false;
      if (last) break;
    }
  }
  if constexpr (kPanel) panel.Number(16, 5, 4, 4000);
  std::memcpy(o, "\x1b[0m", 4);
  return static_cast<std::size_t>(o + 4 - out);
}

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
  std::string out(65536, '\0');
  const std::size_t size = BareEncode<false>(image, out.data(), {nullptr});
  if (out.substr(0, size) != ColourFileBytes(image, kAnswers, {})) {
    state.SkipWithError("the bare loop's bytes differ from the encoder's");
    return;
  }
  for (auto _ : state) {
    // A fresh string per screen, as the core returns one.
    std::string file(size, '\0');
    benchmark::DoNotOptimize(BareEncode<false>(image, file.data(), {nullptr}));
    benchmark::DoNotOptimize(file.data());
  }
}

// The colourful screen as the dialog's loaded image and answers, its lines
// collected in the file.
void LoadDialogConversion(std::string& file) {
  Dialog.Image = Colourful();
  Dialog.ActiveLines = kAnswers.ActiveLines;
  Dialog.ClearFirst = kAnswers.ClearFirst;
  Encoder.Sink = [&file](std::string_view line, std::string_view) {
    file += line;
    file += "\r\n";
  };
}

// The dialog's stage, status panel and all, into memory.
void DialogColourful(benchmark::State& state) {
  EncoderFixture h;
  std::string file;
  LoadDialogConversion(file);
  for (auto _ : state) {
    file.clear();
    EncodeScreen();
    file += kResetEscape;
    benchmark::DoNotOptimize(file.data());
  }
}

void BareDialogColourful(benchmark::State& state) {
  EncoderFixture h;
  std::string expected;
  LoadDialogConversion(expected);
  // The frame as the dialog draws it, before any running value: the bare loop
  // stores it whole, then the values, and must end on the dialog's screen.
  ResetVideo(3);
  EncodeScreen();
  expected += kResetEscape;
  const auto shown = Video.Colour;
  auto frame = shown;
  for (int column : {16, 17, 18, 19, 36, 37, 54, 55, 68, 69, 70})
    frame[CellOffset(column, 5)] = ' ';
  for (int column = 29; column <= 50; ++column)
    if (column <= 43 || column >= 47)
      frame[CellOffset(column, 10)] = ' ';  // the escape and the count

  PanelStores panel{Video.Colour.data()};
  std::string out(65536, '\0');
  Video.Colour = frame;
  const std::size_t size = BareEncode<true>(Dialog.Image, out.data(), panel);
  if (out.substr(0, size) != expected || Video.Colour != shown) {
    state.SkipWithError("the bare loop's bytes or screen differ from the dialog's");
    return;
  }
  std::string file;
  for (auto _ : state) {
    file.assign(size, '\0');
    std::memcpy(Video.Colour.data(), frame.data(), frame.size());
    benchmark::DoNotOptimize(BareEncode<true>(Dialog.Image, file.data(), panel));
    benchmark::DoNotOptimize(file.data());
  }
}

BENCHMARK(CoreColourful);
BENCHMARK(BareColourful);
BENCHMARK(DialogColourful);
BENCHMARK(BareDialogColourful);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {
                                     {"CoreColourful", "BareColourful", 2.0},
                                     {"DialogColourful", "BareDialogColourful", 1.5},
                                 });
}
