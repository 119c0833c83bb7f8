// A batch: every job through its pipeline (read - accept - convert - write,
// or read - decode - write), one failure line for each job that fails and
// the run going on, until the end or an interrupt.
#pragma once

#include <string>
#include <vector>

#include "cli/options.hpp"
#include "cli/output_plan.hpp"

/// The jobs of the line's inputs, or a usage mistake found in them (exit 2).
struct Batch {
  std::vector<Job> Jobs;
  std::string Mistake;
};
Batch PlanBatch(const CommandLine& line);

/// Runs the jobs; the exit code (0, 1, 3, or 128 + a signal's number).
int RunBatch(const CommandLine& line, const std::vector<Job>& jobs);
