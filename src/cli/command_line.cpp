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
#include "cli/host_output.hpp"
#include "cli/image_acceptance.hpp"
#include "cli/input_list.hpp"
#include "cli/model_outputs.hpp"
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

// What the models found over the run.
struct Findings {
  bool NotExact = false;  // a colour file is not exact on the DOS console
};

// A report line: above the progress bar when there is one, otherwise on
// standard output, or on standard error when standard output holds the output.
void Tell(Progress& progress, bool bar, bool outputOnStdout, const std::string& text) {
  if (bar) {
    progress.Report(text);
  } else if (outputOnStdout) {
    WriteErr(text + "\n");
  } else {
    WriteOut(text + "\n");
  }
}

// The pictures' names: after the input, or "stdin" for standard input.
std::string PictureBase(const InputItem& input) {
  return input.Stdin ? "stdin" : input.Path;
}

// Writes one output file; the failure's reason, or empty.
std::string WriteFile(const std::string& path, std::string_view bytes) {
  if (int rc = HostReplaceFile(path, bytes); rc != 0) return path + ": " + HostErrorText(rc);
  return {};
}

// A job's input: standard input or its file, the first kInputReadLimit bytes.
HostRead ReadInput(const InputItem& input) {
  return input.Stdin ? HostReadStdin(kInputReadLimit) : HostReadFile(input.Path, kInputReadLimit);
}

// A job's output, to standard output or its file; the failure's reason, or empty.
std::string WriteOutput(const Job& job, std::string_view bytes) {
  if (!job.ToStdout) return WriteFile(job.OutPath, bytes);
  std::fflush(stdout);
  if (int rc = HostWriteStdout(bytes); rc != 0) return "standard output: " + HostErrorText(rc);
  return {};
}

// The picture of the image and, with colour bytes, of what the DOS console shows of them.
std::string WritePictures(const std::string& base, const std::string& outDir,
                          const ScreenImage& image, const std::string* colour,
                          HostFormat format = HostFormat::Ansi) {
  std::string error;
  const std::string png = ScreenPng(image, error);
  if (png.empty()) return "picture: " + error;
  if (std::string failure = WriteFile(SiblingPath(base, outDir, ".png"), png); !failure.empty())
    return failure;
  if (colour == nullptr) return {};
  const std::string dos = ConsolePng(*colour, error, format);
  if (dos.empty()) return "picture: " + error;
  return WriteFile(SiblingPath(base, outDir, ".dos.png"), dos);
}

struct Reporter {
  Progress& Bar;
  bool Shown;
  Findings& Found;
};

// One image through the pipeline; the failure's reason, or empty when converted.
std::string ConvertOne(const Job& job, const CommandLine& line, const std::string& date,
                       Reporter& report) {
  if (!job.Input.Error.empty()) return job.Input.Error;
  // A picture alone makes no colour file, so that file's refusal does not stand.
  const bool pictureOnly = line.Png && !line.Verify;
  if (!job.Refusal.empty() && !pictureOnly) return job.Refusal;
  HostRead read = ReadInput(job.Input);
  if (read.Error != 0) return HostErrorText(read.Error);
  AcceptedImage image = AcceptImage(read.Bytes, read.Size);
  if (!image.Ok) return image.Reason;
  const ScreenImage screen = ScreenOf(image.Image);
  if (pictureOnly) return WritePictures(PictureBase(job.Input), line.OutDir, screen, nullptr);
  const std::string bytes = ConvertImage(image, line.Choice, date);
  if (std::string failure = WriteOutput(job, bytes); !failure.empty()) return failure;
  if (!line.Verify) return {};
  const std::string name =
      job.ToStdout ? job.Input.Shown() : std::filesystem::path(job.OutPath).filename().string();
  const VerifyReport verdict = VerifyColourFile(
      name, bytes, screen, ActiveLinesFor(image.Image, line.Choice), line.Choice.Format);
  Tell(report.Bar, report.Shown, job.ToStdout, verdict.Line);
  if (!verdict.DosExact) report.Found.NotExact = true;
  if (line.Png)
    return WritePictures(PictureBase(job.Input), line.OutDir, screen, &bytes, line.Choice.Format);
  return {};
}

// One colour file back to a screen image; the failure's reason, or empty.
std::string DecodeOne(const Job& job, const CommandLine& line, Reporter& report) {
  if (!job.Input.Error.empty()) return job.Input.Error;
  if (!job.Refusal.empty()) return job.Refusal;
  HostRead read = ReadInput(job.Input);
  if (read.Error != 0) return HostErrorText(read.Error);
  if (read.Size > read.Bytes.size()) return "larger than a colour file can be (1 MiB)";
  const DecodedFile decoded = DecodeColourFile(read.Bytes, line.Choice.Format);
  if (decoded.UnknownSequences > 0) {
    const int n = decoded.UnknownSequences;
    report.Bar.Report("veltrane: " + job.Input.Shown() + ": " + std::to_string(n) +
                      (n == 1 ? " unknown escape sequence" : " unknown escape sequences") +
                      " skipped");
  }
  if (std::string failure = WriteOutput(job, decoded.Image); !failure.empty()) return failure;
  if (!line.Png) return {};
  ScreenImage screen;
  std::copy(decoded.Image.begin(), decoded.Image.end(), screen.begin());
  return WritePictures(PictureBase(job.Input), line.OutDir, screen, nullptr);
}

// The conversions' outputs: the naming rule's, with a host format's own extension.
std::vector<Job> PlanConversions(const std::vector<InputItem>& inputs, const CommandLine& line) {
  if (line.Choice.Format == HostFormat::Ansi)
    return PlanOutputs(inputs, line.Choice.BlackWhite, line.OutDir, line.ToStdout);
  return PlanOutputsNamed(
      inputs,
      [&](const std::string& input) { return HostOutPath(input, line.OutDir, line.Choice.Format); },
      line.ToStdout);
}

// --verify-only FILE --against IMAGE; the exit code.
int VerifyOnly(const CommandLine& line) {
  HostRead colour = HostReadFile(line.VerifyOnly, kInputReadLimit);
  if (colour.Error != 0) {
    WriteErr("veltrane: " + line.VerifyOnly + ": " + HostErrorText(colour.Error) + "\n");
    return 1;
  }
  HostRead read = HostReadFile(line.Against, kInputReadLimit);
  if (read.Error != 0) {
    WriteErr("veltrane: " + line.Against + ": " + HostErrorText(read.Error) + "\n");
    return 1;
  }
  AcceptedImage image = AcceptImage(read.Bytes, read.Size);
  if (!image.Ok) {
    WriteErr("veltrane: " + line.Against + ": " + image.Reason + "\n");
    return 1;
  }
  const ScreenImage screen = ScreenOf(image.Image);
  const VerifyReport verdict =
      VerifyColourFile(std::filesystem::path(line.VerifyOnly).filename().string(), colour.Bytes,
                       screen, ActiveLinesFor(image.Image, line.Choice), line.Choice.Format);
  WriteOut(verdict.Line + "\n");
  if (line.Png) {
    std::string failure = WritePictures(line.Against, line.OutDir, screen, nullptr);
    std::string error;
    const std::string dos = ConsolePng(colour.Bytes, error, line.Choice.Format);
    if (failure.empty() && dos.empty()) failure = "picture: " + error;
    if (failure.empty())
      failure = WriteFile(SiblingPath(line.VerifyOnly, line.OutDir, ".dos.png"), dos);
    if (!failure.empty()) {
      WriteErr("veltrane: " + line.VerifyOnly + ": " + failure + "\n");
      return 1;
    }
  }
  return verdict.DosExact ? 0 : kExitNotExact;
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

  if (!line.VerifyOnly.empty()) {
    if (!line.OutDir.empty()) {
      std::error_code error;
      std::filesystem::create_directories(line.OutDir, error);
    }
    return VerifyOnly(line);
  }
  const std::vector<InputItem> inputs =
      line.Decode ? FileInputs(line.Inputs) : ExpandInputs(line.Inputs);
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
      line.Decode
          ? PlanOutputsNamed(
                inputs,
                [&](const std::string& input) { return SiblingPath(input, line.OutDir, ".BIN"); },
                line.ToStdout)
          : PlanConversions(inputs, line);
  const bool shown = !line.Quiet && jobs.size() > 1 && HostStderrIsTerminal();
  Progress progress(shown, static_cast<int>(jobs.size()), shown ? HostStderrColumns() : 80,
                    WriteErr);
  Findings found;
  Reporter report{progress, shown, found};
  const std::string date = DateText();
  for (const Job& job : jobs) {
    progress.Begin(job.Input.Shown());
    std::string failure =
        line.Decode ? DecodeOne(job, line, report) : ConvertOne(job, line, date, report);
    if (!failure.empty()) progress.Report("veltrane: " + job.Input.Shown() + ": " + failure);
    progress.End(failure.empty());
  }
  progress.Finish();
  // A failed image outweighs an inexact one.
  if (progress.Failed() > 0) return 1;
  return found.NotExact ? kExitNotExact : 0;
}
