// Which files the command line takes as screen images: what the dialog takes
// (4000 to 4096 bytes), and an 80 x 25 image followed by a SAUCE record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/sauce_record.hpp"
#include "common/screen_image.hpp"

/// The largest file taken as a screen image: 4000 bytes, the end-of-file
/// byte, a full SAUCE comment block (255 lines) and the record. No more than
/// this is ever read of an image input; a larger file is too large for one.
inline constexpr std::size_t kLargestImageFile = kImageBytes + 1 + 5 + 255 * 64 + kSauceBytes;

struct AcceptedImage {
  bool Ok = false;
  std::string Reason;                  // when refused: why, in words
  ImageBuffer Image{};                 // the screen, then zeros
  std::optional<SauceTrailer> Record;  // the input's own record, when it had one
};

/// Judges a file's bytes (its first kLargestImageFile at most) of the given whole size.
AcceptedImage AcceptImage(std::string_view bytes, std::size_t size);
