// The verify-only steps: read both files, report, draw.
#include "cli/verify_only.hpp"

#include <filesystem>

#include "cli/conversion.hpp"
#include "cli/run_output.hpp"
#include "common/visible_text.hpp"
#include "planning/output_plan.hpp"
#include "platform/host/host_files.hpp"
#include "reading/image_acceptance.hpp"
#include "reading/input_read.hpp"
#include "report/model_outputs.hpp"

namespace {

// The name and the reason go through Visible together, because either can hold bytes of a file's
// name. The newline is added after that. The result is always 1, so callers return it straight as
// the exit code.
int Fail(const std::string& name, const std::string& reason) {
  WriteStandardError(Visible("veltrane: " + name + ": " + reason) + "\n");
  return 1;
}

// One picture, created anew unless --force: the failure's reason, or empty.
std::string Draw(const std::string& path, const std::string& png, const std::string& error,
                 bool force) {
  if (png.empty()) return "picture: " + error;
  const int rc = force ? HostReplaceFile(path, png) : HostCreateFile(path, png);
  if (rc == EEXIST) return path + ": already exists (--force replaces it)";
  return rc == 0 ? std::string() : path + ": " + HostErrorText(rc);
}

// IMAGE.png and FILE.dos.png, guarded as a batch's outputs are.
int DrawBoth(const CommandLine& line, const Picture& art, const std::string& colour) {
  OutputGuard guard({line.VerifyOnly, line.Against}, line.Force);
  const std::string picture = OutputPath(line.Against, line.OutDir, ".png");
  const std::string console = OutputPath(line.VerifyOnly, line.OutDir, ".dos.png");
  // Both names are claimed before anything is drawn, so a refusal of the second leaves no picture
  // written. The first non-empty failure skips every later step.
  std::string failure = guard.Claim(picture, line.Against, false);
  if (failure.empty()) failure = guard.Claim(console, line.VerifyOnly, false);
  std::string error;
  // Draw takes error by reference and reads it only in its body, after PicturePng has run, so the
  // order in which the arguments are evaluated does not matter.
  if (failure.empty()) failure = Draw(picture, PicturePng(art, error), error, line.Force);
  if (failure.empty())
    failure = Draw(console, ConsolePng(colour, error, line.Choice.Format), error, line.Force);
  return failure.empty() ? 0 : Fail(line.VerifyOnly, failure);
}

}  // namespace

int RunVerifyOnly(const CommandLine& line) {
  InputBytes colour = ReadInputFile(line.VerifyOnly, ColourFileInput());
  if (!colour.Failure.empty()) return Fail(line.VerifyOnly, colour.Failure);
  InputBytes read = ReadInputFile(line.Against, PictureInput());
  if (!read.Failure.empty()) return Fail(line.Against, read.Failure);
  AcceptedImage image = AcceptImage(read.Bytes, read.Bytes.size(),
                                    line.Against == "-" ? "" : line.Against, line.Encoding);
  if (!image.Ok) return Fail(line.Against, image.Reason);
  const Picture art = ChosenPicture(image, line.Choice);
  // Only the last part of the path is reported: "screens/WELCOME.COL" gives "WELCOME.COL".
  const std::string name = line.VerifyOnly == "-"
                               ? "standard input"
                               : std::filesystem::path(line.VerifyOnly).filename().string();
  const VerifyReport verdict =
      VerifyPictureFile(name, colour.Bytes, art, PictureActiveLines(art, line.Choice),
                        line.Choice.Format, line.ScreenRows);
  // The verdict is written before the pictures are drawn, so a picture that fails still leaves the
  // verdict on standard output.
  if (int rc = WriteStandardOutput(Visible(verdict.Line) + "\n"); rc != 0)
    return Fail("standard output", HostErrorText(rc));
  if (line.Png) {
    if (int rc = DrawBoth(line, art, colour.Bytes); rc != 0) return rc;
  }
  // An inexact file has had its pictures drawn by now; a failed drawing returned 1 above, ahead of
  // this code.
  return verdict.DosExact ? 0 : kExitNotExact;
}
