// --format on the command line: names, the host-code writers, refusals.
#include "cli/host_output.hpp"

#include <algorithm>
#include <filesystem>

#include "cli/output_plan.hpp"
#include "encoder/core/host_codes.hpp"

// The error text is written only when the result is empty; on success it is left as the caller
// passed it.
std::optional<HostFormat> JudgeFormat(const FormatRequest& request, std::string& error) {
  if (request.Name.empty()) return HostFormat::Ansi;
  const std::optional<HostFormat> format = HostFormatNamed(request.Name);
  if (!format) {
    error =
        "--format: \"" + request.Name + "\" is not ansi, pipe, pcboard, wildcat, avatar or ctrl-a";
    return std::nullopt;
  }
  // Ansi leaves here, so none of the refusals below apply to it.
  if (*format == HostFormat::Ansi) return format;
  const std::string name(FactsOf(*format).Name);
  // Only the first conflict in this order is named, even when several options clash.
  const char* refused = request.BlackWhite ? "--bw"
                        : request.Utf8     ? "--utf8"
                        : request.Sauce    ? "--sauce"
                                           : nullptr;
  if (refused != nullptr) {
    error = std::string(refused) + ": --format " + name + " writes colour codes for the host";
    return std::nullopt;
  }
  // Clear is not among the refused options, so a format without positions still accepts it.
  if (!FactsOf(*format).Positions) {
    // Home is tested before menu, so giving both reports --home.
    const char* positioned = request.Home   ? "--home"
                             : request.Menu ? "--menu"
                             : request.Up   ? "--up"
                                            : nullptr;
    if (positioned != nullptr) {
      error = std::string(positioned) + ": " + name +
              " codes have no cursor positions (ansi and avatar have)";
      return std::nullopt;
    }
  }
  return format;
}

std::string HostOutPath(const std::string& input, const std::string& outDir, HostFormat format) {
  return OutputPath(input, outDir, FactsOf(format).Extension);
}

std::string HostCodeFile(const Picture& picture, HostFormat format, int lines, bool clear,
                         bool home, bool menu, std::optional<std::int16_t> linesUp) {
  ColourAnswers answers;
  // The clamp comes before the cast, so a large line count cannot be cut to a wrong 16-bit value.
  answers.ActiveLines = static_cast<std::int16_t>(std::clamp(lines, 1, kMaxPictureRows));
  answers.ClearFirst = clear;
  answers.HomeFirst = home;
  ColourTail tail;
  // The menu ending takes effect only together with home.
  tail.Menu = home && menu;
  // Without clear, linesUp is dropped and the tail keeps its default.
  if (clear) tail.LinesUp = linesUp;
  return HostFileBytes(format, picture, answers, tail);
}
