// ANSI art read into a picture: the file drawn by the DOS console's rules on
// a canvas that grows downward instead of scrolling, as a scene viewer shows a
// whole picture at any height.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/host_format.hpp"
#include "common/picture.hpp"

/// How the characters of an art file are written: code page 437, UTF-8, or
/// UTF-8 when the text is valid UTF-8 holding characters beyond ASCII.
enum class ArtEncoding : std::uint8_t { Guess, Cp437, Utf8 };

struct ArtOptions {
  int RecordRows = 0;  // the height a record gives, 0 for none
  HostFormat Format = HostFormat::Ansi;
  ArtEncoding Encoding = ArtEncoding::Guess;
};

struct ArtReading {
  Picture Art;               // when Reason is empty
  std::string Reason;        // why there is no picture, in words
  int UnknownSequences = 0;  // escapes and SGR codes the console skipped
  bool EndsInsideEscape = false;
  int ApproximatedCells = 0;  // cells whose colour is the nearest of the sixteen to the file's
  // The file's own escapes make bit 7 a bright background: veltrane's iCE
  // switch, or a colour beyond the sixteen taken as a bright background.
  bool Ice = false;
  bool Utf8 = false;  // the characters were read as UTF-8
  int Unmapped = 0;   // UTF-8 characters code page 437 has not, read as "?"
};

/// The picture the bytes draw (a host format's codes read by its host
/// first), reading up to the end-of-file byte 1Ah. Its rows are the last row
/// drawn, or options.RecordRows when that is larger; more than
/// kMaxPictureRows rows is refused.
ArtReading ReadArt(std::span<const std::uint8_t> bytes, const ArtOptions& options);

/// ReadArt of ANSI bytes with the encoding guessed.
ArtReading ReadAnsiArt(std::span<const std::uint8_t> bytes, int recordRows = 0);
