// What the options mean together: the pairs that contradict each other, the
// options that need another, and those that would do nothing in the company
// they are given in. Each is refused with a line naming the options.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/run_request.hpp"
#include "common/host_format.hpp"

/// Whether an option was given, by any of its names ("--colour" counts "--color").
using GivenOption = std::function<bool(const std::string&)>;

/// The first rule the options break, in words; empty when they all hold.
std::string OptionClash(const CommandLine& line, const GivenOption& given);

/// What --format and the framing options asked for, as typed.
struct FormatRequest {
  std::string Name;  // empty: ansi
  bool BlackWhite = false, Utf8 = false, Sauce = false;
  bool Clear = false, Home = false, Menu = false, Up = false;
};

/// --format with the framing options: the format, or the mistake's words in error.
std::optional<HostFormat> JudgeFormat(const FormatRequest& request, std::string& error);
