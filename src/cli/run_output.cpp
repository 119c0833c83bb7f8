// The run's two streams, over the host's unbuffered writes.
#include "cli/run_output.hpp"

#include "common/visible_text.hpp"
#include "platform/host/host_files.hpp"

void WriteStandardError(std::string_view text) {
  HostWriteStderr(text);
}

int WriteStandardOutput(std::string_view text) {
  return HostWriteStdout(text);
}

// After a failed write, by this or by Bytes, later verdicts are dropped, so the failure line is
// not repeated for each of them.
void RunOutput::Verdict(const std::string& line) {
  if (error_ != 0) return;
  const std::string shown = Visible(line) + "\n";
  bar_.Aside([&] { error_ = WriteStandardOutput(shown); });
  if (error_ != 0) {
    verdictLost_ = true;
    Failure("veltrane: standard output: " + HostErrorText(error_));
  }
}

void RunOutput::Failure(const std::string& line) {
  bar_.Report(Visible(line));
}

// The first error sticks: later calls write nothing and return the same reason, so no bytes follow
// a gap.
std::string RunOutput::Bytes(std::string_view bytes) {
  if (error_ == 0) error_ = WriteStandardOutput(bytes);
  return error_ == 0 ? std::string() : "standard output: " + HostErrorText(error_);
}
