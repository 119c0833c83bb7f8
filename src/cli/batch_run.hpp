// The batch: every input planned as it is listed and run in workers, the
// report lines in input order, one failure line for each job that fails and
// the run going on, until the end or an interrupt.
#pragma once

#include "cli/options.hpp"

/// Runs the line's inputs; the exit code (0, 1, 2 for a mistake found in
/// the inputs, 3, or 128 + a signal's number).
int RunBatch(const CommandLine& line);
