// What the command line makes with the terminal models and the pictures:
// the verify line of a colour file, the screen image a colour file decodes
// to, and the pictures.
#pragma once

#include <string>
#include <string_view>

#include "common/host_format.hpp"
#include "common/picture.hpp"
#include "common/screen_image.hpp"
#include "reading/image_acceptance.hpp"

struct VerifyResult;

/// The exit code of a run in which a colour file is not exact on the DOS console.
inline constexpr int kExitNotExact = 3;

struct VerifyReport {
  std::string Line;       // "WELCOME.COL: exact on DOS console, BBS terminal, xterm and xterm.js"
  bool DosExact = false;  // false: the run ends with kExitNotExact
};

/// The colour file through the terminal models against the picture's first
/// activeLines rows, any height, with the iCE cells a DOS console shows
/// blinking named; fileName heads the line. The models' screens are
/// screenRows high (24 or 25). detail, when given, gets each model's verdict.
VerifyReport VerifyPictureFile(std::string_view fileName, std::string_view colour,
                               const Picture& picture, int activeLines,
                               HostFormat format = HostFormat::Ansi, int screenRows = kScreenRows,
                               VerifyResult* detail = nullptr);

/// A colour file's whole picture, read as ANSI art is read (through its
/// host's reading of its codes for a host format) and at least a screen's 25
/// rows high, with the file's own record when it has one; refused only when
/// it draws more than kMaxPictureRows rows.
AcceptedImage DecodeColourFile(std::string_view colour, HostFormat format = HostFormat::Ansi,
                               ArtEncoding encoding = ArtEncoding::Guess);

/// A picture of any height as the scene's renderer draws it (PNG bytes), or
/// empty with the renderer's words in error.
std::string PicturePng(const Picture& picture, std::string& error);

/// The picture of what the DOS console shows of the colour file.
std::string ConsolePng(std::string_view colour, std::string& error,
                       HostFormat format = HostFormat::Ansi);

/// The image part of an image buffer.
ScreenImage ScreenOf(const ImageBuffer& buffer);
