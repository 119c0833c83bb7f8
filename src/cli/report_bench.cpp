// How much the report costs beside the pictures: 200 artworks (40 copies of
// each of the five Debian's ansilove package ships) through --report DIR
// --clear against --png of the same files, one worker each, measured in the
// same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "platform/host/host_files.hpp"
#include "testing/bench_files.hpp"
#include "testing/bench_ratios.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 200;

ArtworkCopies& ThePack() {
  static ArtworkCopies pack("report", kFiles);
  return pack;
}

// The run into fresh directories each time (pictures are created anew).
void Run(benchmark::State& state, std::vector<std::string> options) {
  ArtworkCopies& pack = ThePack();
  if (pack.Names.empty()) {
    state.SkipWithError("the artworks of Debian's ansilove package are not installed");
    return;
  }
  const fs::path out = pack.Dir / "out", report = pack.Dir / "report";
  std::vector<std::string> words = {"veltrane", "-q", "-j", "1", "-o", out.string()};
  for (std::string& option : options)
    words.push_back(option == "REPORT" ? report.string() : std::move(option));
  words.push_back((pack.Dir / "in").string());
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    fs::remove_all(out, ignored);
    fs::remove_all(report, ignored);
    fs::create_directories(out);
    state.ResumeTiming();
    // Exit code 1 would be a failed input: the pack has none.
    if (RunCommandLine(static_cast<int>(argv.size()), argv.data()) != 0) {
      state.SkipWithError("the run failed");
      return;
    }
  }
  state.counters["files/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFiles,
                                                 benchmark::Counter::kIsRate);
}

void PngRun(benchmark::State& state) {
  Run(state, {"--png"});
}
void ReportRun(benchmark::State& state) {
  Run(state, {"--clear", "--report", "REPORT"});
}

BENCHMARK(PngRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReportRun)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // The report (conversions, the models, the pages, the terminals' rows)
  // within half again the pictures of the same files.
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"ReportRun/iterations:5", "PngRun/iterations:5", 1.5}});
}
