// The black & white file as bytes, and the substituted copy of an image, as
// values: the dialog and the command line write the same bytes from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_string.hpp"
#include "common/picture.hpp"
#include "common/screen_image.hpp"
#include "graphics/core/graphics_table.hpp"

/// How many rows a black & white file holds for an active-lines answer: at
/// least the top row, at most the image's 25.
int PlainRowCount(std::int16_t activeLines);

/// The 80 characters of a row (from 0), as they stand in the image.
FixedString<kScreenColumns> PlainRow(const ImageBuffer& image, int row);

/// The black & white file: a CR, then each row's 80 characters and a CR.
std::string PlainFileBytes(const ImageBuffer& image, std::int16_t activeLines);

/// The image with every graphics code (128-255) replaced from the table and
/// every attribute light grey on black; the zero tail stays.
ImageBuffer SubstituteGraphics(const ImageBuffer& image, const GraphicsTable<std::uint8_t>& table);

/// The black & white file of a picture's first rows, any height: a CR, then
/// each row's 80 characters and a CR.
std::string PlainPictureBytes(const Picture& picture, int rows);

/// The picture with every graphics code replaced from the table and every
/// attribute light grey on black.
Picture SubstitutePictureGraphics(const Picture& picture, const GraphicsTable<std::uint8_t>& table);
