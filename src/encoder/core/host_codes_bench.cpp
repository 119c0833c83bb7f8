// How fast each host format's writer is, as ratios against a bare loop that
// emits the same bytes from a table of every colour change's code (built
// here from the formats' definitions), measured in the same run. The screen
// changes colour at every cell, the writers' worst case; for Avatar the bare
// loop also looks for runs, as it must to emit the same bytes for any screen.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>

#include "encoder/core/code_writers.hpp"
#include "encoder/core/host_codes.hpp"
#include "platform/pc/pc_colours.hpp"
#include "testing/bench_ratios.hpp"

namespace {

Picture Colourful() {
  Picture picture = BlankPicture(kScreenRows);
  for (int cell = 0; cell < kScreenCells; ++cell) {
    picture.Cells[static_cast<std::size_t>(cell) * 2] = static_cast<std::uint8_t>('a' + cell % 26);
    picture.Cells[static_cast<std::size_t>(cell) * 2 + 1] = cell % 2 == 0 ? 0x8F : 0xCF;
  }
  return picture;
}

constexpr int kUnknown = 256;  // the table's row for "no colour yet"
constexpr char kHex[] = "0123456789ABCDEF";

std::string Two(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// Each format's code for a colour change, from its definition.
std::string PipeCode(int from, int to) {
  std::string code;
  if (from == kUnknown || (from & 15) != (to & 15)) code += "|" + Two(to & 15);
  if (from == kUnknown || (from & 0xF0) != (to & 0xF0))
    code += "|" + Two(((to >> 4) & 7) + (to & 0x80 ? 24 : 16));
  return code;
}
std::string PcBoardCode(int, int to) {
  return {'@', 'X', kHex[to >> 4], kHex[to & 15]};
}
std::string WildcatCode(int, int to) {
  return {'@', kHex[to >> 4], kHex[to & 15], '@'};
}
std::string CtrlACode(int from, int to) {
  std::string code;
  if (from == kUnknown || ((from & 8) && !(to & 8)) || ((from & 0x80) && !(to & 0x80))) {
    code += "\x01N";
    from = 0x07;
  }
  if ((from & 7) != (to & 7)) code += {'\x01', "KRGYBMCW"[kAnsiColourOf[to & 7]]};
  if ((to & 8) && !(from & 8)) code += "\x01H";
  if ((from & 0x70) != (to & 0x70))
    code += {'\x01', static_cast<char>('0' + kAnsiColourOf[(to >> 4) & 7])};
  if ((to & 0x80) && !(from & 0x80)) code += "\x01I";
  return code;
}
std::string AvatarCode(int from, int to) {
  std::string code;
  const bool colour =
      from == kUnknown || (from & 0x7F) != (to & 0x7F) || ((from & 0x80) && !(to & 0x80));
  if (colour) code += {'\x16', '\x01', static_cast<char>(to & 0x7F)};
  if ((to & 0x80) && (colour || !(from & 0x80))) code += "\x16\x02";
  return code;
}

struct Text {
  char Bytes[16];
  std::size_t Length;
};
using Table = std::array<std::array<Text, 256>, 257>;

Table Build(std::string (*code)(int, int)) {
  Table table{};
  for (int from = 0; from <= kUnknown; ++from) {
    for (int to = 0; to < 256; ++to) {
      const std::string text = code(from, to);
      Text& entry = table[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
      std::memcpy(entry.Bytes, text.data(), text.size());
      entry.Length = text.size();
    }
  }
  return table;
}

struct Format {
  const char* Name;
  HostFormat Id;
  bool Clear;  // Avatar's positioned form, the others from a clear screen
  std::string_view ClearCode;
  std::string (*Code)(int, int);
};
const Format kFormats[] = {
    {"pipe", HostFormat::Pipe, true, "|CL", PipeCode},
    {"pcboard", HostFormat::PcBoard, true, "@CLS@", PcBoardCode},
    {"wildcat", HostFormat::Wildcat, true, "@CLS@", WildcatCode},
    {"ctrl-a", HostFormat::CtrlA, true, "\x01L", CtrlACode},
    {"avatar", HostFormat::Avatar, true, "\x0C", AvatarCode},
};

// Every row of the screen is full, so no row has a line end; Avatar's
// positioned form moves to each row after the first.
template <bool kAvatar>
std::size_t Bare(const Picture& picture, const Format& format, const Table& table, char* out) {
  char* o = out;
  std::memcpy(o, format.ClearCode.data(), format.ClearCode.size());
  o += format.ClearCode.size();
  int cur = kUnknown;
  const std::uint8_t* cells = picture.Cells.data();
  for (int row = 0; row < kScreenRows; ++row) {
    if (kAvatar && row > 0) {
      *o++ = '\x16';
      *o++ = '\x08';
      *o++ = static_cast<char>(row + 1);
      *o++ = '\x01';
    }
    for (int column = 0; column < kScreenColumns; ++column, cells += 2) {
      if (cells[1] != cur) {
        const Text& code = table[static_cast<std::size_t>(cur)][cells[1]];
        std::memcpy(o, code.Bytes, 16);
        o += code.Length;
        cur = cells[1];
      }
      // Avatar packs a run of three or more: the bare loop looks for one too.
      if (kAvatar && column + 2 < kScreenColumns && std::memcmp(cells, cells + 2, 2) == 0 &&
          std::memcmp(cells, cells + 4, 2) == 0) {
        int count = 3;
        while (column + count < kScreenColumns && std::memcmp(cells, cells + count * 2, 2) == 0)
          ++count;
        *o++ = '\x19';
        *o++ = static_cast<char>(cells[0]);
        *o++ = static_cast<char>(count);
        column += count - 1;
        cells += (count - 1) * 2;
        continue;
      }
      *o++ = static_cast<char>(cells[0]);
    }
  }
  if (cur != 0x07) {
    const Text& code = table[static_cast<std::size_t>(cur)][0x07];
    std::memcpy(o, code.Bytes, code.Length);
    o += code.Length;
  }
  return static_cast<std::size_t>(o - out);
}

ColourAnswers Answers(const Format& format) {
  ColourAnswers answers;
  answers.ActiveLines = kScreenRows;
  answers.ClearFirst = format.Clear;
  return answers;
}

void Writer(benchmark::State& state, const Format* format) {
  const Picture picture = Colourful();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string file = HostFileBytes(format->Id, picture, Answers(*format), {});
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes/screen"] = static_cast<double>(bytes);
}

void BareLoop(benchmark::State& state, const Format* format) {
  const Picture picture = Colourful();
  static const Table* tables[std::size(kFormats)] = {};
  const auto index = static_cast<std::size_t>(format - kFormats);
  if (tables[index] == nullptr) tables[index] = new Table(Build(format->Code));
  const Table& table = *tables[index];
  std::string out(65536, '\0');
  const auto bare = format->Id == HostFormat::Avatar ? Bare<true> : Bare<false>;
  const std::size_t size = bare(picture, *format, table, out.data());
  if (out.substr(0, size) != HostFileBytes(format->Id, picture, Answers(*format), {})) {
    state.SkipWithError("the bare loop's bytes differ from the writer's");
    return;
  }
  for (auto _ : state) {
    // A fresh string per screen, as the writer returns one, with the room it reserves.
    std::string file;
    file.resize(kScreenCells * 16 + 64);
    file.resize(bare(picture, *format, table, file.data()));
    benchmark::DoNotOptimize(file.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<BenchRatio> ratios;
  for (const Format& format : kFormats) {
    const std::string writer = std::string("Writer/") + format.Name;
    const std::string bare = std::string("BareLoop/") + format.Name;
    benchmark::RegisterBenchmark(writer.c_str(), Writer, &format);
    benchmark::RegisterBenchmark(bare.c_str(), BareLoop, &format);
    ratios.push_back({writer, bare, 2.0});
  }
  return RunBenchmarksWithRatios(argc, argv, ratios);
}
