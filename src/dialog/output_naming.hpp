// The output kind question and the output file's name.
#pragma once

#include <string_view>

#include "common/conversion_state.hpp"

/// How the output kind question ended.
enum class OutputChoice {
  Chosen,                  // BlackWhite and OutName are set
  WouldOverwriteTheImage,  // refused and said so; the image's name is to be asked again
};

/// Asks A (colour) or B (black & white) and sets BlackWhite and OutName; an
/// output that would empty the image file itself is refused after a key.
OutputChoice AskOutputFormat();
/// The part of the input name before its first dot, without a drive prefix,
/// followed by ".B&W" or ".COL", cut to 14 characters.
FileName DeriveOutName(std::string_view inName, bool blackWhite);
