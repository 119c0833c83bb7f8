// The help text: its words around the options (what veltrane does, the
// names, the exit status, examples) and its layout: CLI11 lays out the
// options, this wraps them to the width of a plain terminal.
#pragma once

#include <string>

/// Where the options' descriptions begin.
inline constexpr int kHelpColumn = 30;
/// The widest help line.
inline constexpr int kHelpWidth = 80;

/// Each line wider than kHelpWidth broken at spaces: an option's
/// description goes on at kHelpColumn, other text at its own indent.
std::string WrapHelp(const std::string& text);

/// What veltrane does, above the options.
std::string HelpDescription();
/// The names of the outputs, the exit status and examples, below them.
std::string HelpFooter();
