// The dialog's output file name for the typed name of a screen image (the
// command line names its outputs by its own rule, in the planning of a run).
#pragma once

#include <string>
#include <string_view>

/// The part of the name before its first dot, without a drive prefix ("A:"),
/// followed by ".B&W" or ".COL". A name without a dot gives the extension alone.
std::string OutputFileName(std::string_view imageName, bool blackWhite);
