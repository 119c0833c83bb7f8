// A job through its pipeline (read - accept - convert - write, or read -
// decode - write), its report lines kept for their turn.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/options.hpp"
#include "cli/run_output.hpp"
#include "planning/output_plan.hpp"
#include "report/report_writer.hpp"

/// What one job says: its lines kept for their turn in input order, or (for
/// a job whose output goes to standard output) written at once.
class JobLog {
 public:
  explicit JobLog(RunOutput* direct = nullptr) : direct_(direct) {}
  void Verdict(std::string line) { Add(true, std::move(line)); }
  void Failure(std::string line) { Add(false, std::move(line)); }
  /// An output on standard output: only a job that writes at once has one.
  std::string Bytes(std::string_view bytes) {
    return direct_ != nullptr ? direct_->Bytes(bytes) : std::string("standard output: unused");
  }
  /// The kept lines, in their order.
  void Replay(RunOutput& out) const;

 private:
  void Add(bool verdict, std::string line);
  RunOutput* direct_;
  std::vector<std::pair<bool, std::string>> lines_;  // verdict (stdout) or failure (stderr)
};

/// What a converted job made besides its lines.
struct JobOutcome {
  bool NotExact = false;  // a colour file made is not exact on the DOS console
  bool Unchanged = true;  // every output already held its bytes and was left as it was
};

/// One job through its pipeline, its lines into log; the failure's reason,
/// or empty when converted. facts, with --report: what the report shows of
/// the input.
std::string RunJob(const CommandLine& line, const std::string& date, const Job& job, JobLog& log,
                   JobOutcome& outcome, ReportFacts* facts = nullptr);

/// Today as "CCYYMMDD" (UTC), or the day of SOURCE_DATE_EPOCH.
std::string TodayText();
