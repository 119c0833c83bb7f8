// Which files the command line takes as pictures: what the dialog takes (4000
// to 4096 bytes), 80-column binary pictures of any height with or without a
// SAUCE record, and ANSI art, known by its record or its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/picture.hpp"
#include "common/screen_image.hpp"
#include "reading/sauce_record.hpp"
#include "terminal_model/ansi_art.hpp"

/// The largest file taken as a picture: ANSI art of up to 1 MiB (the tallest
/// binary picture, 2000 rows with a full SAUCE comment block, is a third of
/// it). No more than this is ever read of a picture input; a larger file is
/// too large for one.
inline constexpr std::size_t kLargestPictureFile = std::size_t{1} << 20;

struct AcceptedImage {
  bool Ok = false;
  std::string Reason;                  // when refused: why, in words
  ImageBuffer Image{};                 // the picture's first 25 rows, then zeros
  std::optional<SauceTrailer> Record;  // the input's own record, when it had one
  Picture Art;                         // the whole picture
  bool Ansi = false;                   // read from ANSI escapes
  int UnknownSequences = 0;            // ANSI: escapes the console skipped
  bool EndsInsideEscape = false;       // ANSI: the file ends inside an escape
  int ApproximatedCells = 0;           // ANSI: cells in the nearest of the sixteen colours
  bool Utf8 = false;                   // ANSI: read as UTF-8
  int Unmapped = 0;                    // ANSI in UTF-8: characters read as "?"
};

/// The picture an ANSI reading drew (its Reason empty), taken with what the
/// reading noted on the way.
AcceptedImage AcceptedArt(ArtReading reading);

/// ANSI art by its name: .ANS, .ICE, .DIZ and .NFO in any case.
bool AnsiArtName(std::string_view name);

/// Judges a file's bytes (its first kLargestPictureFile at most) of the given
/// whole size; name, when known, tells ANSI art and tall .BIN files; ANSI
/// art's characters are read in the encoding given, or the one guessed.
AcceptedImage AcceptImage(std::string_view bytes, std::size_t size, std::string_view name = {},
                          ArtEncoding encoding = ArtEncoding::Guess);
