// What the command line makes with the terminal models and the pictures:
// the verify line of a colour file, the screen image a colour file decodes
// to, and the pictures.
#pragma once

#include <string>
#include <string_view>

#include "common/host_format.hpp"
#include "common/picture.hpp"
#include "common/screen_image.hpp"

/// The exit code of a run in which a colour file is not exact on the DOS console.
inline constexpr int kExitNotExact = 3;

struct VerifyReport {
  std::string Line;       // "WELCOME.COL: exact on DOS console, BBS terminal, xterm and xterm.js"
  bool DosExact = false;  // false: the run ends with kExitNotExact
};

/// The colour file through the terminal models against the picture's first
/// activeLines rows, any height, with the iCE cells a DOS console shows
/// blinking named; fileName heads the line. The models' screens are
/// screenRows high (24 or 25).
VerifyReport VerifyPictureFile(std::string_view fileName, std::string_view colour,
                               const Picture& picture, int activeLines,
                               HostFormat format = HostFormat::Ansi, int screenRows = kScreenRows);

struct DecodedFile {
  std::string Image;         // 4000 bytes: the screen the DOS console shows
  int UnknownSequences = 0;  // skipped escapes and codes, for the warning
};

DecodedFile DecodeColourFile(std::string_view colour, HostFormat format = HostFormat::Ansi);

/// A picture of any height as the scene's renderer draws it (PNG bytes), or
/// empty with the renderer's words in error.
std::string PicturePng(const Picture& picture, std::string& error);

/// The picture of what the DOS console shows of the colour file.
std::string ConsolePng(std::string_view colour, std::string& error,
                       HostFormat format = HostFormat::Ansi);

/// The image part of an image buffer.
ScreenImage ScreenOf(const ImageBuffer& buffer);
