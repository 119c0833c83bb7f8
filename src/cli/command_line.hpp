// The command line: veltrane [options] IMAGE...
#pragma once

#include <string>

#include "cli/options.hpp"

/// Runs the command line and returns the exit code: 0 when every image
/// converted, 1 when any failed, 2 for a mistake in the options, 3 when a
/// colour file is not exact on the DOS console, 128 + N when signal N
/// interrupted the run.
int RunCommandLine(int argc, const char* const* argv);

/// Turns the --graphics choice into the table the black & white writer gets,
/// reading a table file; an error line (a mistake in the options) when the
/// file cannot be used.
std::string ResolveGraphics(CommandLine& line);
