// The hosts' own colour files from a picture: the writer of each format
// (code_writers.hpp) chosen by the format, never made from a .COL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/host_format.hpp"
#include "common/picture.hpp"
#include "encoder/core/colour_encoding.hpp"
#include "encoder/core/colour_file.hpp"

/// The file of the format: for ansi the .COL exactly as the dialog writes it
/// (the picture's first 25 rows).
std::string HostFileBytes(HostFormat format, const Picture& picture, const ColourAnswers& answers,
                          const ColourTail& tail, EncoderObserver* observer = nullptr);

/// A host format's file for the picture's first `lines` rows (the format is not ansi).
std::string HostCodeFile(const Picture& picture, HostFormat format, int lines, bool clear,
                         bool home, bool menu, std::optional<std::int16_t> linesUp);
