// The command line: veltrane [options] IMAGE...
#pragma once

/// Runs the command line and returns the exit code: 0 when every image
/// converted, 1 when any failed, 2 for a mistake in the options.
int RunCommandLine(int argc, const char* const* argv);
