// Where a run's words and bytes go: verdict lines and outputs asked for on
// standard output, failure lines and the progress bar on standard error,
// whatever is a terminal. A failed write to standard output is kept, so
// that the run can say so once and end with 1.
#pragma once

#include <string>
#include <string_view>

#include "cli/progress.hpp"

class RunOutput {
 public:
  explicit RunOutput(Progress& bar) : bar_(bar) {}

  /// A verdict line, with the bar out of its way; names in it made visible.
  void Verdict(const std::string& line);
  /// A failure line on standard error; names in it made visible.
  void Failure(const std::string& line);
  /// An output's bytes on standard output: the failure's reason, or empty.
  std::string Bytes(std::string_view bytes);
  /// A verdict line could not be written (the failure line is out already).
  bool VerdictLost() const { return verdictLost_; }

 private:
  Progress& bar_;
  int error_ = 0;  // the first errno of standard output
  bool verdictLost_ = false;
};

/// Writes to standard error at once.
void WriteStandardError(std::string_view text);
/// Writes to standard output: 0 or an errno.
int WriteStandardOutput(std::string_view text);
