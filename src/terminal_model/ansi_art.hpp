// ANSI art read into a picture: the file drawn by the DOS console's rules on
// a canvas that grows downward instead of scrolling, as a scene viewer shows a
// whole picture at any height.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/host_format.hpp"
#include "common/picture.hpp"

struct ArtReading {
  Picture Art;               // when Reason is empty
  std::string Reason;        // why there is no picture, in words
  int UnknownSequences = 0;  // escapes and SGR codes the console skipped
  bool EndsInsideEscape = false;
};

/// The picture the bytes draw, reading up to the end-of-file byte 1Ah. Its
/// rows are the last row drawn, or recordRows when that is larger; more than
/// kMaxPictureRows rows is refused. A host format's file is read as its host
/// hands it to the console.
ArtReading ReadAnsiArt(std::span<const std::uint8_t> bytes, int recordRows = 0,
                       HostFormat format = HostFormat::Ansi);
