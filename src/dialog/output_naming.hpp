// The output kind question and the output file's name.
#pragma once

#include <string_view>

#include "common/conversion_state.hpp"

/// Asks A (colour) or B (black & white); sets BlackWhite and OutName.
void AskOutputFormat();
/// The part of the input name before its first dot, without a drive prefix,
/// followed by ".B&W" or ".COL", cut to 14 characters.
FileName DeriveOutName(std::string_view inName, bool blackWhite);
