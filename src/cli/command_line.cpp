// The command line's run: the options, the graphics table, then either the
// verify-only report or the batch of images.
#include "cli/command_line.hpp"

#include <filesystem>
#include <system_error>

#include "cli/batch_run.hpp"
#include "cli/options.hpp"
#include "cli/run_output.hpp"
#include "cli/verify_only.hpp"
#include "common/visible_text.hpp"
#include "platform/host/host_files.hpp"
#include "platform/host/host_signals.hpp"
#include "reading/input_read.hpp"
#include "report/report_writer.hpp"

namespace {

// Help and version on standard output, a mistake on standard error.
int Answer(const ParsedCommandLine& parsed) {
  // A failed write ends with 1 whatever exit code the parse chose, and the text meant for standard
  // error is then dropped.
  if (int rc = WriteStandardOutput(parsed.Out); rc != 0) {
    WriteStandardError("veltrane: standard output: " + HostErrorText(rc) + "\n");
    return 1;
  }
  WriteStandardError(parsed.Err);
  return parsed.ExitCode;
}

// -o DIR made when missing (made says so): the failure line, or empty.
std::string MakeOutDir(const std::string& dir, bool& made) {
  std::error_code error;
  if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error)) {
    return "-o " + dir + ": not a directory";
  }
  // The result is true only when a directory was created, so made stays false for one that was
  // already there. The call also resets error, so nothing left from the checks above reaches the
  // line below.
  made = std::filesystem::create_directories(dir, error);
  return error ? "-o " + dir + ": " + HostErrorText(error.value()) : std::string();
}

}  // namespace

// An empty result means success. Each path that succeeds sets or clears line.Choice.Graphics,
// while a failed table file leaves it as it was.
std::string ResolveGraphics(CommandLine& line) {
  switch (line.Graphics) {
    case GraphicsChoice::Keep:
      line.Choice.Graphics.reset();
      return {};
    case GraphicsChoice::Blank:
      line.Choice.Graphics = BlankSubstitutions();
      return {};
    case GraphicsChoice::Ascii:
      line.Choice.Graphics = AsciiSubstitutions();
      return {};
    case GraphicsChoice::File:
      break;
  }
  InputBytes file = ReadInputFile(line.GraphicsFile, GraphicsTableInput());
  if (!file.Failure.empty()) return "--graphics " + line.GraphicsFile + ": " + file.Failure;
  ParsedSubstitutions parsed = ParseSubstitutions(file.Bytes);
  if (!parsed.Table) return "--graphics " + line.GraphicsFile + ": " + parsed.Error;
  line.Choice.Graphics = parsed.Table;
  return {};
}

int RunCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.Run) return Answer(parsed);
  CommandLine& line = *parsed.Run;
  // The watch starts before the table file is read or anything is created, so the check at the end
  // covers all of those steps.
  HostWatchInterrupts();
  // The table is settled before the output directory is made, so a bad table file leaves no new
  // directory behind.
  if (std::string problem = ResolveGraphics(line); !problem.empty()) {
    return Answer(UsageError(problem));
  }
  if (!line.OutDir.empty()) {
    if (std::string failure = MakeOutDir(line.OutDir, line.OutDirMade); !failure.empty()) {
      WriteStandardError(Visible("veltrane: " + failure) + "\n");
      return 1;
    }
  }
  if (!line.Report.empty()) {
    if (std::string failure = PrepareReport(line.Report, line.Force); !failure.empty()) {
      WriteStandardError(Visible("veltrane: " + failure) + "\n");
      return 1;
    }
  }
  int code = 0;
  if (!line.VerifyOnly.empty()) {
    code = RunVerifyOnly(line);
  } else {
    code = RunBatch(line);
  }
  // A caught signal replaces the run's own code, even 0 or a failure: SIGINT, number 2 on Linux,
  // gives 130.
  const int signal = HostInterruptSignal();
  return signal != 0 ? 128 + signal : code;
}
