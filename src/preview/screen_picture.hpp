// Pictures of screens: a screen image drawn as the scene's renderer
// (libansilove) draws an 80-column binary text file, in the PC font, blink as
// it draws blink. What the DOS console shows of a colour file is drawn the
// same way from its decoded screen, so the two can be set side by side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/picture.hpp"
#include "common/screen_image.hpp"

struct Drawing {
  std::vector<std::uint8_t> Png;  // empty when the renderer failed
  std::string Error;              // the renderer's words for it
};

/// The image's 4000 bytes drawn as an 80-column .BIN.
Drawing DrawScreen(const ScreenImage& image);

/// A picture of any height drawn the same way, iCE colours as the renderer
/// draws them, blink on the cell's own background; in the picture's own
/// palette and font when it has them.
Drawing DrawPicture(const Picture& picture);
