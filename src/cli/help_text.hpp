// The help text's layout: CLI11 lays out the options, this wraps them to the
// width of a plain terminal.
#pragma once

#include <string>

/// Where the options' descriptions begin.
inline constexpr int kHelpColumn = 30;
/// The widest help line.
inline constexpr int kHelpWidth = 80;

/// Each line wider than kHelpWidth broken at spaces: an option's
/// description goes on at kHelpColumn, other text at its own indent.
std::string WrapHelp(const std::string& text);
