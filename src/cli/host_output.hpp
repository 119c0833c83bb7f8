// The command line's side of --format and --portable: the output's name for
// the format, the file's bytes, and the combinations a format refuses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/host_format.hpp"
#include "common/picture.hpp"

/// What --format and the framing options asked for, as typed.
struct FormatRequest {
  std::string Name;  // empty: ansi
  bool BlackWhite = false, Utf8 = false, Sauce = false;
  bool Clear = false, Home = false, Menu = false, Up = false;
};

/// The format, or the mistake's words in error.
std::optional<HostFormat> JudgeFormat(const FormatRequest& request, std::string& error);

/// The output path: the input's name by the naming rule in outDir (or beside
/// the input), with the format's extension.
std::string HostOutPath(const std::string& input, const std::string& outDir, HostFormat format);

/// A host format's file for the picture's first `lines` rows (the format is not ansi).
std::string HostCodeFile(const Picture& picture, HostFormat format, int lines, bool clear,
                         bool home, bool menu, std::optional<std::int16_t> linesUp);
