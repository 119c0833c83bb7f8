// The command line's run: options, inputs and their outputs, then each image
// through the pipeline read - accept - convert - write, with one line on
// standard error for each image that fails and the run going on.
#include "cli/command_line.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cli/conversion.hpp"
#include "cli/image_acceptance.hpp"
#include "cli/input_list.hpp"
#include "cli/options.hpp"
#include "cli/output_plan.hpp"
#include "cli/progress.hpp"
#include "platform/host_files.hpp"

namespace {

void WriteErr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void WriteOut(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Today as "CCYYMMDD" (UTC), or the day of SOURCE_DATE_EPOCH for reproducible builds.
std::string DateText() {
  using namespace std::chrono;
  system_clock::time_point when = system_clock::now();
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    when = system_clock::time_point(seconds(std::strtoll(epoch, nullptr, 10)));
  }
  const year_month_day day{floor<days>(when)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

// One image through the pipeline; the failure's reason, or empty when converted.
std::string ConvertOne(const Job& job, const ConversionChoice& choice, const std::string& date) {
  if (!job.Input.Error.empty()) return job.Input.Error;
  if (!job.Refusal.empty()) return job.Refusal;
  HostRead read = job.Input.Stdin ? HostReadStdin(kInputReadLimit)
                                  : HostReadFile(job.Input.Path, kInputReadLimit);
  if (read.Error != 0) return HostErrorText(read.Error);
  AcceptedImage image = AcceptImage(read.Bytes, read.Size);
  if (!image.Ok) return image.Reason;
  const std::string bytes = ConvertImage(image, choice, date);
  if (job.ToStdout) {
    std::fflush(stdout);
    if (int rc = HostWriteStdout(bytes); rc != 0) return "standard output: " + HostErrorText(rc);
    return {};
  }
  if (int rc = HostReplaceFile(job.OutPath, bytes); rc != 0) {
    return job.OutPath + ": " + HostErrorText(rc);
  }
  return {};
}

}  // namespace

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
  HostRead file = HostReadFile(line.GraphicsFile, kInputReadLimit);
  if (file.Error != 0) return "--graphics " + line.GraphicsFile + ": " + HostErrorText(file.Error);
  ParsedSubstitutions parsed = ParseSubstitutions(file.Bytes);
  if (!parsed.Table) return "--graphics " + line.GraphicsFile + ": " + parsed.Error;
  line.Choice.Graphics = parsed.Table;
  return {};
}

int RunCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.Run) {
    WriteOut(parsed.Out);
    WriteErr(parsed.Err);
    return parsed.ExitCode;
  }
  CommandLine& line = *parsed.Run;
  if (std::string problem = ResolveGraphics(line); !problem.empty()) {
    WriteErr(UsageError(problem).Err);
    return kExitUsage;
  }

  const std::vector<InputItem> inputs = ExpandInputs(line.Inputs);
  int fromStdin = 0;
  for (const InputItem& input : inputs) fromStdin += input.Stdin ? 1 : 0;
  if (fromStdin > 1) {
    WriteErr(UsageError("-: standard input can be read only once").Err);
    return kExitUsage;
  }
  if (line.ToStdout && inputs.size() != 1) {
    WriteErr(
        UsageError("-o -: standard output takes one image, not " + std::to_string(inputs.size()))
            .Err);
    return kExitUsage;
  }
  if (!line.OutDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(line.OutDir, error);
    if (error) {
      WriteErr("veltrane: " + line.OutDir + ": " + HostErrorText(error.value()) + "\n");
      return 1;
    }
  }

  const std::vector<Job> jobs =
      PlanOutputs(inputs, line.Choice.BlackWhite, line.OutDir, line.ToStdout);
  const bool shown = !line.Quiet && jobs.size() > 1 && HostStderrIsTerminal();
  Progress progress(shown, static_cast<int>(jobs.size()), shown ? HostStderrColumns() : 80,
                    WriteErr);
  const std::string date = DateText();
  for (const Job& job : jobs) {
    progress.Begin(job.Input.Shown());
    std::string failure = ConvertOne(job, line.Choice, date);
    if (!failure.empty()) progress.Report("veltrane: " + job.Input.Shown() + ": " + failure);
    progress.End(failure.empty());
  }
  progress.Finish();
  return progress.Failed() > 0 ? 1 : 0;
}
