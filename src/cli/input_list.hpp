// The images a run converts, from the arguments: files, the .BIN files of
// directories, and standard input.
#pragma once

#include <string>
#include <vector>

struct InputItem {
  std::string Path;  // as given, or directory/entry; empty for standard input
  bool Stdin = false;
  std::string Error;  // set when the argument gives no image (an empty directory, say)

  /// The name a failure line shows.
  std::string Shown() const { return Stdin ? "standard input" : Path; }
};

/// Each argument in order; a directory gives its entries whose names end in
/// .bin in any case, sorted, without descending into subdirectories.
std::vector<InputItem> ExpandInputs(const std::vector<std::string>& arguments);

/// Each argument as one file, "-" as standard input; a directory is no input
/// (the colour files --decode reads are not looked for in directories).
std::vector<InputItem> FileInputs(const std::vector<std::string>& arguments);
