// Benchmarks read as ratios: each measured case against a floor measured in
// the same run, so the figures mean the same on any machine.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

/// A measured case, its floor, and the ratio the case should stay within.
struct BenchRatio {
  std::string Case;
  std::string Floor;
  double Limit;
};

/// Runs the registered benchmarks, then prints each ratio with its limit, from
/// the medians when the benchmarks are repeated (--benchmark_repetitions).
/// The exit code is 1 when a benchmark failed to run or a ratio is over its
/// limit (or could not be formed), 0 otherwise.
inline int RunBenchmarksWithRatios(int argc, char** argv, const std::vector<BenchRatio>& ratios) {
  class Recorder : public benchmark::ConsoleReporter {
   public:
    std::map<std::string, double> Times;
    bool Failed = false;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const Run& run : runs) {
        if (run.error_occurred)
          Failed = true;
        else if (run.run_type == Run::RT_Iteration && !Times.count(run.run_name.str()))
          Times[run.run_name.str()] = run.GetAdjustedRealTime();
        else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
          Times[run.run_name.str()] = run.GetAdjustedRealTime();  // over a single run
      }
      ConsoleReporter::ReportRuns(runs);
    }
  };
  // A filter may leave a ratio unmeasured; without one, every ratio must be.
  bool filtered = false;
  for (int i = 1; i < argc; ++i)
    filtered = filtered || std::string(argv[i]).rfind("--benchmark_filter", 0) == 0;
  benchmark::Initialize(&argc, argv);
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  bool over = false;
  for (const BenchRatio& ratio : ratios) {
    auto measured = recorder.Times.find(ratio.Case);
    auto floor = recorder.Times.find(ratio.Floor);
    if (measured == recorder.Times.end() || floor == recorder.Times.end()) {
      if (!filtered) {
        std::printf("ratio %s / %s: not measured\n", ratio.Case.c_str(), ratio.Floor.c_str());
        over = true;
      }
      continue;
    }
    const double value = measured->second / floor->second;
    std::printf("ratio %s / %s = %.2f (limit %.2f): %s\n", ratio.Case.c_str(), ratio.Floor.c_str(),
                value, ratio.Limit, value <= ratio.Limit ? "within" : "OVER");
    if (value > ratio.Limit) over = true;
  }
  return recorder.Failed || over ? 1 : 0;
}
