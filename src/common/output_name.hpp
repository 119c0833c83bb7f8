// The output file's name for a screen image's name, one rule for the dialog
// and the command line.
#pragma once

#include <string>
#include <string_view>

/// The part of the name before its first dot, without a drive prefix ("A:"),
/// followed by ".B&W" or ".COL". A name without a dot gives the extension alone.
std::string OutputFileName(std::string_view imageName, bool blackWhite);
