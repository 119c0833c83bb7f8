// The command line of a test, written as one line of words.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/options.hpp"

/// ParseCommandLine of "veltrane" and the line's words (split at spaces).
inline ParsedCommandLine Parse(const std::string& line) {
  std::vector<std::string> words = {"veltrane"};
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}
