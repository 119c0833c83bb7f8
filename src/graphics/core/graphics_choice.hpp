// The replacements for the graphics codes 128-255 in black & white output:
// none, blanks, a built-in ASCII drawing, or a table from a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/core/graphics_table.hpp"

using Substitutions = GraphicsTable<std::uint8_t>;

/// Every graphics code a blank, as the dialog leaves codes the operator did not choose.
Substitutions BlankSubstitutions();
/// Accented letters as their base letter, boxes and lines as + - | =, shades and blocks as : % #
/// and the like.
Substitutions AsciiSubstitutions();

struct ParsedSubstitutions {
  std::optional<Substitutions> Table;
  std::string Error;  // when Table is empty: the line number and what is wrong
};

/// A table from "CODE CHAR" lines: CODE 128-255, CHAR one character or a
/// code 0-255 in decimal (32 for a blank). Blank lines and lines starting with # are skipped;
/// codes not listed become blanks.
ParsedSubstitutions ParseSubstitutions(std::string_view text);
