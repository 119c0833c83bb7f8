// The batch's steps. A job's outputs were named and judged by the plan; here
// they are made, the replaceable ones replacing, the others created anew.
#include "cli/batch.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "cli/conversion.hpp"
#include "cli/image_acceptance.hpp"
#include "cli/input_read.hpp"
#include "cli/model_outputs.hpp"
#include "cli/progress.hpp"
#include "cli/run_output.hpp"
#include "cli/sauce_record.hpp"
#include "cli/visible_text.hpp"
#include "platform/host_files.hpp"
#include "platform/host_signals.hpp"

namespace {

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

struct Context {
  const CommandLine& Line;
  RunOutput& Out;
  std::string Date;
  bool NotExact = false;  // a colour file is not exact on the DOS console
};

// One output: to standard output, or to its file, replacing what is there
// when it may. The failure's reason, or empty.
std::string Emit(const Job& job, const std::string& path, std::string_view bytes, bool replaces,
                 Context& run) {
  if (path.empty()) return job.ToStdout ? run.Out.Bytes(bytes) : std::string();
  const int rc =
      replaces || run.Line.Force ? HostReplaceFile(path, bytes) : HostCreateFile(path, bytes);
  if (rc == EEXIST && !replaces) return path + ": already exists (--force replaces it)";
  return rc == 0 ? std::string() : path + ": " + HostErrorText(rc);
}

// The picture of the image and, with the colour bytes, of what the DOS console shows of them.
std::string Pictures(const Job& job, const Picture& picture, const std::string* colour,
                     Context& run) {
  std::string error;
  const std::string png = PicturePng(picture, error);
  if (png.empty()) return "picture: " + error;
  if (std::string failure = Emit(job, job.PicturePath, png, false, run); !failure.empty())
    return failure;
  if (colour == nullptr || job.ConsolePath.empty()) return {};
  const std::string dos = ConsolePng(*colour, error, run.Line.Choice.Format);
  if (dos.empty()) return "picture: " + error;
  return Emit(job, job.ConsolePath, dos, false, run);
}

std::string InputName(const Job& job) {
  return job.Input.Stdin ? "-" : job.Input.Path;
}

// What the reading of ANSI art skipped, as a warning line.
void ReportReading(const Job& job, const AcceptedImage& image, Context& run) {
  std::string what;
  if (image.UnknownSequences > 0) {
    const int n = image.UnknownSequences;
    what = std::to_string(n) +
           (n == 1 ? " unknown escape sequence skipped" : " unknown escape sequences skipped");
  }
  if (image.EndsInsideEscape) {
    if (!what.empty()) what += "; ";
    what += "the file ends inside an escape sequence";
  }
  if (!what.empty()) run.Out.Failure("veltrane: " + job.Input.Shown() + ": " + what);
}

// A picture input judged; an empty name for standard input, which has none to tell its kind.
AcceptedImage Accept(const Job& job, const std::string& bytes) {
  return AcceptImage(bytes, bytes.size(), job.Input.Stdin ? std::string() : job.Input.Path);
}

// One image through the pipeline; the failure's reason, or empty when converted.
std::string ConvertOne(const Job& job, Context& run) {
  const CommandLine& line = run.Line;
  InputBytes read = ReadInputFile(InputName(job), PictureInput());
  if (!read.Failure.empty()) return read.Failure;
  const AcceptedImage image = Accept(job, read.Bytes);
  if (!image.Ok) return image.Reason;
  ReportReading(job, image, run);
  const Picture picture = ChosenPicture(image, line.Choice);
  if (!line.Verify && line.Png) return Pictures(job, picture, nullptr, run);
  const int lines = PictureActiveLines(picture, line.Choice);
  if (std::string refusal = TallRefusal(lines, line.Choice); !refusal.empty()) return refusal;
  const std::string bytes = ConvertImage(image, line.Choice, run.Date);
  if (std::string failure = Emit(job, job.OutPath, bytes, true, run); !failure.empty())
    return failure;
  if (!line.Verify) return {};
  const VerifyReport verdict =
      VerifyPictureFile(std::filesystem::path(job.OutPath).filename().string(), bytes, picture,
                        lines, line.Choice.Format);
  run.Out.Verdict(verdict.Line);
  if (!verdict.DosExact) run.NotExact = true;
  return line.Png ? Pictures(job, picture, &bytes, run) : std::string();
}

// ANSI art back to its whole picture: the cells, with an 80-column binary
// text record when the height is not a screen's, so readers find it again.
std::string DecodedPictureBytes(const Picture& picture) {
  std::string bytes(picture.Cells.begin(), picture.Cells.end());
  if (picture.Rows == kScreenRows) return bytes;
  SauceFacts facts;
  facts.BinaryText = true;
  facts.FileSize = static_cast<std::uint32_t>(bytes.size());
  facts.Flags = picture.Ice ? kSauceIceFlag : 0;
  return bytes + MakeSauce(facts);
}

// ANSI art by its name or its record, rather than a colour file of a screen.
bool ArtInput(const Job& job, const std::string& bytes) {
  if (!job.Input.Stdin && AnsiArtName(job.Input.Path)) return true;
  const std::optional<SauceTrailer> record = FindSauce(bytes);
  return record && record->DataType == kSauceCharacter;
}

std::string DecodeArt(const Job& job, const std::string& bytes, Context& run) {
  const AcceptedImage image = Accept(job, bytes);
  if (!image.Ok) return image.Reason;
  ReportReading(job, image, run);
  const Picture picture = ChosenPicture(image, run.Line.Choice);
  if (std::string failure = Emit(job, job.OutPath, DecodedPictureBytes(picture), false, run);
      !failure.empty())
    return failure;
  return run.Line.Png ? Pictures(job, picture, nullptr, run) : std::string();
}

// One colour file back to a screen image, or ANSI art to its picture; the
// failure's reason, or empty.
std::string DecodeOne(const Job& job, Context& run) {
  InputBytes read = ReadInputFile(InputName(job), ColourFileInput());
  if (!read.Failure.empty()) return read.Failure;
  const HostFormat format = run.Line.Choice.Format;
  if (format == HostFormat::Ansi && ArtInput(job, read.Bytes))
    return DecodeArt(job, read.Bytes, run);
  const DecodedFile decoded = DecodeColourFile(read.Bytes, format);
  if (decoded.UnknownSequences > 0) {
    const int n = decoded.UnknownSequences;
    run.Out.Failure("veltrane: " + job.Input.Shown() + ": " + std::to_string(n) +
                    (n == 1 ? " unknown escape sequence" : " unknown escape sequences") +
                    " skipped");
  }
  if (std::string failure = Emit(job, job.OutPath, decoded.Image, false, run); !failure.empty())
    return failure;
  if (!run.Line.Png) return {};
  ImageBuffer screen{};
  std::copy(decoded.Image.begin(), decoded.Image.end(), screen.begin());
  return Pictures(job, PictureOf(screen), nullptr, run);
}

std::string JobMistake(const CommandLine& line, const std::vector<InputItem>& inputs) {
  int fromStdin = 0;
  for (const InputItem& input : inputs) fromStdin += input.Stdin ? 1 : 0;
  if (fromStdin > 1) return "-: standard input can be read only once";
  if (line.ToStdout && inputs.size() != 1) {
    return "-o -: standard output takes one image, not " + std::to_string(inputs.size());
  }
  return {};
}

}  // namespace

Batch PlanBatch(const CommandLine& line) {
  const std::vector<InputItem> inputs =
      line.Decode ? FileInputs(line.Inputs) : ExpandInputs(line.Inputs);
  if (std::string mistake = JobMistake(line, inputs); !mistake.empty()) return {{}, mistake};
  OutputKinds kinds;
  kinds.Main = line.Decode                ? ".BIN"
               : line.Png && !line.Verify ? ""
               : line.Choice.BlackWhite   ? ".B&W"
                                          : FactsOf(line.Choice.Format).Extension;
  kinds.MainReplaces = !line.Decode;
  kinds.Picture = line.Png;
  kinds.ConsolePicture = line.Png && line.Verify;
  kinds.OutDir = line.OutDir;
  kinds.ToStdout = line.ToStdout;
  kinds.Force = line.Force;
  return {PlanOutputs(inputs, kinds), {}};
}

int RunBatch(const CommandLine& line, const std::vector<Job>& jobs) {
  const bool shown = !line.Quiet && jobs.size() > 1 && HostStderrIsTerminal();
  Progress progress(shown, static_cast<int>(jobs.size()), shown ? HostStderrColumns() : 80,
                    WriteStandardError);
  RunOutput out(progress);
  Context run{line, out, DateText()};
  for (const Job& job : jobs) {
    if (HostInterruptSignal() != 0) break;
    progress.Begin(Visible(job.Input.Shown()));
    std::string failure = !job.Input.Error.empty() ? job.Input.Error
                          : !job.Refusal.empty()   ? job.Refusal
                          : line.Decode            ? DecodeOne(job, run)
                                                   : ConvertOne(job, run);
    // An image the interrupt broke off is neither converted nor failed.
    if (HostInterruptSignal() != 0 && !failure.empty()) break;
    if (!failure.empty()) out.Failure("veltrane: " + job.Input.Shown() + ": " + failure);
    progress.End(failure.empty());
  }
  if (const int signal = HostInterruptSignal(); signal != 0) {
    progress.Interrupted();
    return 128 + signal;
  }
  progress.Finish();
  // A failed image outweighs an inexact one.
  if (progress.Failed() > 0 || out.VerdictLost()) return 1;
  return run.NotExact ? kExitNotExact : 0;
}
