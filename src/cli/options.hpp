// The command line's options: the table of them, and what a parse gives.
#pragma once

#include <optional>
#include <string>

#include "cli/run_request.hpp"

/// Parses argv[1..argc-1]: a common list of flags, options with their
/// values and images by the simple reading, anything else by CLI11; both
/// give the same for the lists the simple reading takes.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);
/// The simple reading alone: none when the list is not of its kind.
std::optional<ParsedCommandLine> ParseSimpleCommandLine(int argc, const char* const* argv);
/// CLI11's reading alone.
ParsedCommandLine ParseFullCommandLine(int argc, const char* const* argv);

/// The error line and usage for a mistake found after parsing, exit code 2.
ParsedCommandLine UsageError(const std::string& message);
