// Pictures of screens: a screen image drawn as the scene's renderer
// (libansilove) draws an 80-column binary text file, in the PC font, blink as
// it draws blink. What the DOS console shows of a colour file is drawn the
// same way from its decoded screen, so the two can be set side by side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/screen_image.hpp"

struct ScreenPicture {
  std::vector<std::uint8_t> Png;  // empty when the renderer failed
  std::string Error;              // the renderer's words for it
};

/// The image's 4000 bytes drawn as an 80-column .BIN.
ScreenPicture DrawScreen(const ScreenImage& image);
