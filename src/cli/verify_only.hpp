// --verify-only FILE --against IMAGE: an existing colour file through the
// terminal models, with its pictures when --png asks.
#pragma once

#include "cli/options.hpp"

/// The exit code: 0 exact, 3 not exact on the DOS console, 1 a failure.
int RunVerifyOnly(const CommandLine& line);
