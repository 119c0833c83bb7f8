// The program-wide values that carry a conversion from stage to stage: the
// loaded image, the names, the operator's answers and the output file.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/fixed_string.hpp"
#include "common/screen_image.hpp"
#include "platform/pc/dos_files.hpp"

inline constexpr std::size_t kNameLength = 14;
using FileName = FixedString<kNameLength>;

struct DialogState {
  std::uint8_t LastKey = 0;      // the key read last by a key choice
  FileName InName;               // the screen image file's name, as typed
  bool FileOk = false;           // name, file and shown image accepted
  ImageBuffer Image{};           // bytes 0-3999 the loaded screen; the rest stay 0
  DosFile ImageFile;             // open only while the image loads
  bool BlackWhite = false;       // black & white output chosen
  FileName OutName;              // the output file's name
  std::int16_t ActiveLines = 0;  // rows of the image that the output covers
  bool ClearFirst = false;       // colour file begins with a clear screen
  bool HomeFirst = false;        // colour file begins with cursor home
  DosTextFile OutFile;           // the output file
  FixedString<2> NumText;        // a number's text inside an escape
};

extern DialogState Dialog;

/// Puts Dialog back to its start, closing a file an interrupted stage left open.
void ResetDialog();

/// Appends text to the output file; a failure ends the program with the
/// run-time error report naming the place.
void WriteOutFile(std::string_view text, std::string_view place);
