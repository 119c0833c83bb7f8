// How fast the dialog's encoding stage is, as a ratio against a floor measured
// in the same run: the stage with its status panel against a bare loop that
// emits the same bytes from a 256-entry escape table and makes the same video
// stores. The screen changes colour at every cell, the encoder's worst case.
// (The core alone is measured beside it, in core/encoder_core_bench.cpp.)
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "common/conversion_state.hpp"
#include "common/decimal_text.hpp"
#include "encoder/core/bare_colour_floor.hpp"
#include "encoder/core/colour_file.hpp"
#include "encoder/encoder_fixture.hpp"
#include "encoder/encoder_state.hpp"
#include "encoder/encoder_test_util.hpp"
#include "encoder/screen_encoder.hpp"
#include "platform/pc/video_memory.hpp"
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
  void Escape(const bare_floor::Text& sgr, int count) const {
    Put(29, 10, 0, "               ");
    Put(44 - static_cast<int>(sgr.Length), 10, 14, std::string_view(sgr.Bytes, sgr.Length));
    Number(47, 10, 3, count);
  }
};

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
  const std::size_t size = bare_floor::BareEncode(Dialog.Image, out.data(), panel);
  if (out.substr(0, size) != expected || Video.Colour != shown) {
    state.SkipWithError("the bare loop's bytes or screen differ from the dialog's");
    return;
  }
  std::string file;
  for (auto _ : state) {
    file.assign(size, '\0');
    std::memcpy(Video.Colour.data(), frame.data(), frame.size());
    benchmark::DoNotOptimize(bare_floor::BareEncode(Dialog.Image, file.data(), panel));
    benchmark::DoNotOptimize(file.data());
  }
}

BENCHMARK(DialogColourful);
BENCHMARK(BareDialogColourful);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {
                                     {"DialogColourful", "BareDialogColourful", 1.5},
                                 });
}
