// A job's steps. Its outputs were named and judged by the plan; here they
// are made, the replaceable ones replacing, the others created anew.
#include "cli/batch.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "cli/conversion.hpp"
#include "cli/image_acceptance.hpp"
#include "cli/input_read.hpp"
#include "cli/model_outputs.hpp"
#include "cli/sauce_record.hpp"
#include "cli/visible_text.hpp"
#include "platform/host_files.hpp"

namespace {

struct Context {
  const CommandLine& Line;
  const std::string& Date;
  JobLog& Out;
  bool NotExact = false;  // a colour file is not exact on the DOS console
};

// One output: to standard output, or to its file, replacing what is there
// when it may. The failure's reason, or empty.
std::string Emit(const Job& job, const std::string& path, std::string_view bytes, bool replaces,
                 Context& run) {
  if (path.empty()) return job.ToStdout ? run.Out.Bytes(bytes) : std::string();
  const int rc = replaces || run.Line.Force
                     ? HostReplaceFile(path, bytes, &path == &job.OutPath && job.OutThere)
                     : HostCreateFile(path, bytes);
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

// The escapes a reading skipped, in words.
std::string SkippedText(int n) {
  return std::to_string(n) +
         (n == 1 ? " unknown escape sequence skipped" : " unknown escape sequences skipped");
}

// What the reading of ANSI art skipped, as a warning line.
void ReportReading(const Job& job, const AcceptedImage& image, Context& run) {
  std::string what;
  if (image.UnknownSequences > 0) what = SkippedText(image.UnknownSequences);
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
  InputBytes read = ReadInputFile(InputName(job), PictureInput(), job.Input.Opened.get());
  if (!read.Failure.empty()) return read.Failure;
  const AcceptedImage image = Accept(job, read.Bytes);
  if (!image.Ok) return image.Reason;
  ReportReading(job, image, run);
  if (!line.Verify && line.Png)
    return Pictures(job, ChosenPicture(image, line.Choice), nullptr, run);
  const int lines = ImageActiveLines(image, line.Choice);
  if (std::string refusal = TallRefusal(lines, line.Choice); !refusal.empty()) return refusal;
  const std::string bytes = ConvertImage(image, line.Choice, run.Date);
  if (std::string failure = Emit(job, job.OutPath, bytes, true, run); !failure.empty())
    return failure;
  if (!line.Verify) return {};
  const Picture picture = ChosenPicture(image, line.Choice);
  const VerifyReport verdict =
      VerifyPictureFile(std::filesystem::path(job.OutPath).filename().string(), bytes, picture,
                        lines, line.Choice.Format, line.ScreenRows);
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
  InputBytes read = ReadInputFile(InputName(job), ColourFileInput(), job.Input.Opened.get());
  if (!read.Failure.empty()) return read.Failure;
  const HostFormat format = run.Line.Choice.Format;
  if (format == HostFormat::Ansi && ArtInput(job, read.Bytes))
    return DecodeArt(job, read.Bytes, run);
  const DecodedFile decoded = DecodeColourFile(read.Bytes, format);
  if (decoded.UnknownSequences > 0)
    run.Out.Failure("veltrane: " + job.Input.Shown() + ": " +
                    SkippedText(decoded.UnknownSequences));
  if (std::string failure = Emit(job, job.OutPath, decoded.Image, false, run); !failure.empty())
    return failure;
  if (!run.Line.Png) return {};
  ImageBuffer screen{};
  std::copy(decoded.Image.begin(), decoded.Image.end(), screen.begin());
  return Pictures(job, PictureOf(screen), nullptr, run);
}

}  // namespace

std::string RunJob(const CommandLine& line, const std::string& date, const Job& job, JobLog& log,
                   bool& notExact) {
  if (!job.Input.Error.empty()) return job.Input.Error;
  if (!job.Refusal.empty()) return job.Refusal;
  Context run{line, date, log};
  std::string failure = line.Decode ? DecodeOne(job, run) : ConvertOne(job, run);
  notExact = run.NotExact;
  return failure;
}

std::string TodayText() {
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

void JobLog::Replay(RunOutput& out) const {
  for (const auto& [verdict, line] : lines_) verdict ? out.Verdict(line) : out.Failure(line);
}

void JobLog::Add(bool verdict, std::string line) {
  if (direct_ == nullptr) {
    lines_.emplace_back(verdict, std::move(line));
  } else {
    verdict ? direct_->Verdict(line) : direct_->Failure(line);
  }
}
