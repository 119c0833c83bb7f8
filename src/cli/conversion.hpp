// One image's conversion on the command line: the answers the dialog would
// be given, and the output bytes they make.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/host_format.hpp"
#include "common/screen_image.hpp"
#include "graphics/core/graphics_choice.hpp"
#include "reading/image_acceptance.hpp"

struct ConversionChoice {
  bool BlackWhite = false;
  std::optional<std::int16_t> Lines;  // the active lines as given; none: the visible rows
  bool ClearFirst = false;
  bool HomeFirst = false;
  bool Menu = false;                      // with HomeFirst: clean up the rows below
  std::optional<std::int16_t> LinesUp;    // with ClearFirst: the cursor-up escape
  std::optional<Substitutions> Graphics;  // black & white: none keeps the full character set
  bool Utf8 = false;                      // characters as their Unicode glyphs in UTF-8
  bool Sauce = false;                     // a SAUCE record after the output
  std::optional<bool> Ice;                // --ice / --blink: what attribute bit 7 means
  HostFormat Format = HostFormat::Ansi;   // --format: whose colour codes
  bool Portable = false;                  // --portable: framing alike on every terminal
};

/// The last row holding a visible cell (a non-blank character or a non-black
/// background), at least 1.
std::int16_t VisibleRows(const ImageBuffer& image);

/// The active lines the writers get: the given count under the dialog's rule, or the visible rows.
std::int16_t ActiveLinesFor(const ImageBuffer& image, const ConversionChoice& choice);

/// The picture with bit 7's meaning as the choice sets it.
Picture ChosenPicture(const AcceptedImage& input, const ConversionChoice& choice);

/// The active lines of a picture: up to 25 as the dialog takes them, up to
/// its height for a taller one; the visible rows when none are given.
int PictureActiveLines(const Picture& picture, const ConversionChoice& choice);

/// The same for an accepted image, reading its first 25 rows from the
/// writers' buffer when the picture has no more.
int ImageActiveLines(const AcceptedImage& input, const ConversionChoice& choice);

/// Why the choice cannot be made for this many active lines, or empty.
std::string TallRefusal(int activeLines, const ConversionChoice& choice);

/// The output file's bytes; date ("CCYYMMDD") goes into a SAUCE record.
std::string ConvertImage(const AcceptedImage& input, const ConversionChoice& choice,
                         std::string_view date);
