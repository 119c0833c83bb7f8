// A job's steps. Its outputs were named and judged by the plan; here they
// are made, the replaceable ones replacing, the others created anew.
#include "cli/batch.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "cli/conversion.hpp"
#include "common/visible_text.hpp"
#include "platform/host/host_files.hpp"
#include "reading/container.hpp"
#include "reading/image_acceptance.hpp"
#include "reading/input_read.hpp"
#include "reading/sauce_record.hpp"
#include "report/model_outputs.hpp"

namespace {

struct Context {
  const CommandLine& Line;
  const std::string& Date;
  JobLog& Out;
  JobOutcome Outcome;
  ReportFacts* Report = nullptr;
};

// One output: to standard output, or to its file, replacing what is there
// when it may. The failure's reason, or empty.
std::string Emit(const Job& job, const std::string& path, std::string_view bytes, bool replaces,
                 Context& run) {
  if (path.empty()) return job.ToStdout ? run.Out.Bytes(bytes) : std::string();
  // An output that already holds these bytes is left as it is, its time
  // kept; in a directory the run made there is none to look at (workers
  // looking for names not there would hold up those linking theirs).
  bool unchanged = false;
  const bool there = &path == &job.OutPath && job.OutThere;
  const int rc = !(replaces || run.Line.Force) ? HostCreateFile(path, bytes)
                 : run.Line.OutDirMade         ? HostReplaceFile(path, bytes, there)
                                               : HostUpdateFile(path, bytes, there, unchanged);
  if (!unchanged) run.Outcome.Unchanged = false;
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

// The cells whose colours beyond the sixteen were taken as the nearest, in words.
std::string ApproximatedText(int n) {
  return std::to_string(n) + (n == 1 ? " cell" : " cells") +
         " in colours beyond the 16, each shown in its nearest VGA colour";
}

// The UTF-8 characters code page 437 has not, in words.
std::string UnmappedText(int n) {
  return std::to_string(n) + (n == 1 ? " UTF-8 character" : " UTF-8 characters") +
         " without a code page 437 code, shown as \"?\"";
}

// What the reading of ANSI art skipped or took as near, as warning lines.
void ReportReading(const Job& job, const AcceptedImage& image, Context& run) {
  std::string what;
  if (image.UnknownSequences > 0) what = SkippedText(image.UnknownSequences);
  if (image.EndsInsideEscape) {
    if (!what.empty()) what += "; ";
    what += "the file ends inside an escape sequence";
  }
  if (!what.empty()) run.Out.Failure("veltrane: " + job.Input.Shown() + ": " + what);
  if (image.ApproximatedCells > 0)
    run.Out.Failure("veltrane: " + job.Input.Shown() + ": " +
                    ApproximatedText(image.ApproximatedCells));
  if (image.Unmapped > 0)
    run.Out.Failure("veltrane: " + job.Input.Shown() + ": " + UnmappedText(image.Unmapped));
}

// A picture input judged; an empty name for standard input, which has none to tell its kind.
AcceptedImage Accept(const Job& job, const std::string& bytes, ArtEncoding encoding) {
  return AcceptImage(bytes, bytes.size(), job.Input.Stdin ? std::string() : job.Input.Path,
                     encoding);
}

// One image through the pipeline; the failure's reason, or empty when converted.
std::string ConvertOne(const Job& job, Context& run) {
  const CommandLine& line = run.Line;
  InputBytes read = ReadInputFile(InputName(job), PictureInput(), job.Input.Opened.get());
  if (!read.Failure.empty()) return read.Failure;
  const AcceptedImage image = Accept(job, read.Bytes, line.Encoding);
  if (!image.Ok) return image.Reason;
  ReportReading(job, image, run);
  // The report verifies every colour file; only --verify tells the lines.
  const bool verifying = line.Verify || run.Report != nullptr;
  if (!verifying && line.Png) return Pictures(job, ChosenPicture(image, line.Choice), nullptr, run);
  const int lines = ImageActiveLines(image, line.Choice);
  if (std::string refusal = TallRefusal(lines, line.Choice); !refusal.empty()) return refusal;
  const std::string bytes = ConvertImage(image, line.Choice, run.Date);
  if (std::string failure = Emit(job, job.OutPath, bytes, true, run); !failure.empty())
    return failure;
  if (!verifying) return {};
  const Picture picture = ChosenPicture(image, line.Choice);
  const std::string fileName = std::filesystem::path(job.OutPath).filename().string();
  VerifyResult result;
  const VerifyReport verdict = VerifyPictureFile(fileName, bytes, picture, lines,
                                                 line.Choice.Format, line.ScreenRows, &result);
  if (line.Verify) {
    run.Out.Verdict(verdict.Line);
    if (picture.Look) {
      run.Out.Verdict(fileName +
                      ": callers see the standard 16 colours and PC font, not the file's own "
                      "palette and font");
    }
    if (!verdict.DosExact) run.Outcome.NotExact = true;
  }
  if (run.Report != nullptr) {
    *run.Report = {true,         picture, bytes,        lines,    line.Choice.Format,
                   image.Record, result,  verdict.Line, fileName, {job.OutPath}};
    if (line.Png) run.Report->Written.push_back(job.PicturePath);
    if (line.Png && !job.ConsolePath.empty()) run.Report->Written.push_back(job.ConsolePath);
  }
  return line.Png ? Pictures(job, picture, &bytes, run) : std::string();
}

// A decoded picture: the cells, with an 80-column binary text record when
// the height is not a screen's or the picture is iCE, so readers find both
// again, or when the input had a record, whose title, author, group, date
// and comments it keeps.
std::string DecodedPictureBytes(const Picture& picture, const std::optional<SauceTrailer>& record) {
  std::string bytes(picture.Cells.begin(), picture.Cells.end());
  if (picture.Rows == kScreenRows && !picture.Ice && !record) return bytes;
  SauceFacts facts;
  if (record) {
    facts.Title = record->Title;
    facts.Author = record->Author;
    facts.Group = record->Group;
    facts.Date = record->Date;
    facts.Comments = record->Comments;
  }
  facts.BinaryText = true;
  facts.FileSize = static_cast<std::uint32_t>(bytes.size());
  facts.Flags = picture.Ice ? kSauceIceFlag : 0;
  return bytes + MakeSauce(facts);
}

// ANSI art or a container by its name or its record, rather than a colour
// file of a screen.
bool ArtInput(const Job& job, const std::string& bytes) {
  if (!job.Input.Stdin && (AnsiArtName(job.Input.Path) || ContainerNamed(job.Input.Path)))
    return true;
  const std::optional<SauceTrailer> record = FindSauce(bytes);
  return record && (record->DataType == kSauceCharacter ||
                    ContainerOfRecord(record->DataType, record->FileType));
}

// One colour file, or ANSI art, back to its whole picture; the failure's
// reason, or empty.
std::string DecodeOne(const Job& job, Context& run) {
  InputBytes read = ReadInputFile(InputName(job), ColourFileInput(), job.Input.Opened.get());
  if (!read.Failure.empty()) return read.Failure;
  const HostFormat format = run.Line.Choice.Format;
  const AcceptedImage image = format == HostFormat::Ansi && ArtInput(job, read.Bytes)
                                  ? Accept(job, read.Bytes, run.Line.Encoding)
                                  : DecodeColourFile(read.Bytes, format, run.Line.Encoding);
  if (!image.Ok) return image.Reason;
  ReportReading(job, image, run);
  const Picture picture = ChosenPicture(image, run.Line.Choice);
  if (std::string failure =
          Emit(job, job.OutPath, DecodedPictureBytes(picture, image.Record), false, run);
      !failure.empty())
    return failure;
  return run.Line.Png ? Pictures(job, picture, nullptr, run) : std::string();
}

}  // namespace

std::string RunJob(const CommandLine& line, const std::string& date, const Job& job, JobLog& log,
                   JobOutcome& outcome, ReportFacts* facts) {
  if (!job.Input.Error.empty()) return job.Input.Error;
  if (!job.Refusal.empty()) return job.Refusal;
  Context run{line, date, log, {}, facts};
  std::string failure = line.Decode ? DecodeOne(job, run) : ConvertOne(job, run);
  outcome = run.Outcome;
  // A job whose output went to standard output has written it.
  if (job.ToStdout) outcome.Unchanged = false;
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
