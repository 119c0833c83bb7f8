// Which files the command line takes as screen images: what the dialog takes
// (4000 to 4096 bytes), and an 80 x 25 image followed by a SAUCE record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/sauce_record.hpp"
#include "common/screen_image.hpp"

/// The most bytes of an input that are ever looked at; a larger file is no image.
inline constexpr std::size_t kInputReadLimit = 1 << 20;

struct AcceptedImage {
  bool Ok = false;
  std::string Reason;                  // when refused: why, in words
  ImageBuffer Image{};                 // the screen, then zeros
  std::optional<SauceTrailer> Record;  // the input's own record, when it had one
};

/// Judges a file's bytes (its first kInputReadLimit at most) of the given whole size.
AcceptedImage AcceptImage(std::string_view bytes, std::size_t size);
