// What the options mean together: the pairs that contradict each other, the
// options that need another, and those that would do nothing in the company
// they are given in. Each is refused with a line naming the options.
#pragma once

#include <functional>
#include <string>

#include "cli/options.hpp"

/// Whether an option was given, by any of its names ("--colour" counts "--color").
using GivenOption = std::function<bool(const std::string&)>;

/// The first rule the options break, in words; empty when they all hold.
std::string OptionClash(const CommandLine& line, const GivenOption& given);
