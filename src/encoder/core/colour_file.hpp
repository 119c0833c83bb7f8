// A whole colour file as bytes: the encoded screen, the reset escape and the
// tail the answers choose. The dialog writes the same pieces as it asks for
// them; the command line takes them in one piece.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "encoder/core/colour_encoding.hpp"
#include "encoder/core/sgr_table.hpp"
#include "encoder/core/tail_escapes.hpp"

/// The colour file exactly as the dialog writes it for the same answers.
std::string ColourFileBytes(const ImageBuffer& image, const ColourAnswers& answers,
                            const ColourTail& tail);
