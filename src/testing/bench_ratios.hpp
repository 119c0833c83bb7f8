// Benchmarks read as ratios: each measured case against a floor measured in
// the same run, so the figures mean the same on any machine.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

/// A measured case, its floor, and the ratio the case should stay within.
/// With CaseBase and FloorBase, the ratio is of gains: the case's gain over
/// CaseBase (CaseBase / Case) at least 1 / Limit times the floor's over
/// FloorBase, so (Case / CaseBase) / (Floor / FloorBase) within Limit; the
/// floor's gain is printed beside it.
struct BenchRatio {
  std::string Case;
  std::string Floor;
  double Limit;
  std::string CaseBase = {};
  std::string FloorBase = {};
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
    const bool gains = !ratio.CaseBase.empty();
    const std::string* names[] = {&ratio.Case, &ratio.Floor, &ratio.CaseBase, &ratio.FloorBase};
    double times[4] = {1, 1, 1, 1};
    bool measured = true;
    for (int i = 0; i < (gains ? 4 : 2); ++i) {
      auto found = recorder.Times.find(*names[i]);
      measured = measured && found != recorder.Times.end();
      if (found != recorder.Times.end()) times[i] = found->second;
    }
    if (!measured) {
      if (!filtered) {
        std::printf("ratio %s / %s: not measured\n", ratio.Case.c_str(), ratio.Floor.c_str());
        over = true;
      }
      continue;
    }
    const double value = (times[0] / times[2]) / (times[1] / times[3]);
    if (gains) {
      std::printf(
          "ratio of gains %s over %s / %s over %s = %.2f (limit %.2f; gains %.2fx and "
          "the floor's %.2fx): %s\n",
          ratio.Case.c_str(), ratio.CaseBase.c_str(), ratio.Floor.c_str(), ratio.FloorBase.c_str(),
          value, ratio.Limit, times[2] / times[0], times[3] / times[1],
          value <= ratio.Limit ? "within" : "OVER");
    } else {
      std::printf("ratio %s / %s = %.2f (limit %.2f): %s\n", ratio.Case.c_str(),
                  ratio.Floor.c_str(), value, ratio.Limit,
                  value <= ratio.Limit ? "within" : "OVER");
    }
    if (value > ratio.Limit) over = true;
  }
  return recorder.Failed || over ? 1 : 0;
}
