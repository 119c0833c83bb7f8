// How callers will see a colour file: the file through the terminal models,
// the first active rows compared with the image cell by cell, and the cause
// of any difference named from what the model saw.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/picture.hpp"
#include "common/screen_image.hpp"
#include "terminal_model/terminal_policy.hpp"
#include "terminal_model/terminal_screen.hpp"

/// Causes of differing cells, as bits.
inline constexpr std::uint8_t kCauseScroll = 1;          // the screen scrolled
inline constexpr std::uint8_t kCauseRestoredColour = 2;  // ESC "[u" brought back an older colour
inline constexpr std::uint8_t kCauseWrap = 4;            // a line end right after column 80
inline constexpr std::uint8_t kCauseNoColourYet = 8;     // drawn before the first colour escape
inline constexpr std::uint8_t kCauseControls = 16;       // control bytes that are not drawn
inline constexpr std::uint8_t kCauseEndOfFile = 32;      // an end-of-file byte ended the text
inline constexpr std::uint8_t kCauseSavedRow = 64;  // ESC "[u" found the row the scrollback moved

struct ModelVerdict {
  const TerminalPolicy* Terminal = nullptr;
  int Differing = 0;                    // cells that look different
  std::array<CellPosition, 2> First{};  // the first of them, in image positions (0-based)
  std::uint8_t Causes = 0;
  int ScrollRow = -1;      // the row (0-based) the first scroll happened at
  CellPosition EndOfFile;  // where an end-of-file byte ended the text

  bool Exact() const { return Differing == 0; }
};

struct VerifyResult {
  ModelVerdict Dos;
  ModelVerdict Bbs;
  ModelVerdict Xterm;
  ModelVerdict XtermJs;
  // Attribute bit 7 blinks there (on the BBS terminal unless the file set
  // bright backgrounds and blink off before its first character), as
  // kVerifyTerminals are ordered.
  std::array<bool, 4> BitSevenBlinks{};
  // The picture has as many active rows as the screen, or one fewer, and a
  // console scrolled: the answers themselves scroll on every console of that
  // height (even where an end-of-file byte in the picture ended the text
  // before the scroll).
  bool ScrollFromActiveLines = false;
  int ScreenRows = kScreenRows;  // the callers' screen height judged on: 24 or 25
};

/// Two cells look the same: the same glyph and attribute, or both showing
/// nothing on a black background (a blank, code 0, 32 or 255, or a glyph in
/// black).
bool SameLook(std::uint8_t charA, std::uint8_t attrA, std::uint8_t charB, std::uint8_t attrB);

/// One model's view of the file against the image's first activeLines rows
/// (1-25). A file whose first character goes to the bottom row (the
/// unpositioned form) is compared where its scrolling leaves the picture.
ModelVerdict VerifyOn(const TerminalPolicy& terminal, std::span<const std::uint8_t> colour,
                      const ScreenImage& image, int activeLines,
                      HostFormat format = HostFormat::Ansi, int screenRows = kScreenRows);

/// The file on the DOS console, the BBS terminal, xterm and xterm.js.
/// On screens of screenRows rows (24 or 25), the image's first activeLines
/// rows at most as many.
VerifyResult Verify(std::span<const std::uint8_t> colour, const ScreenImage& image, int activeLines,
                    HostFormat format = HostFormat::Ansi, int screenRows = kScreenRows);

/// The same for a picture of any height, its first activeLines rows: the
/// models keep the rows that scroll off, and the file's first row is the
/// picture's (the scrolling form from the cursor's row, home at the start).
VerifyResult VerifyPicture(std::span<const std::uint8_t> colour, const Picture& picture,
                           int activeLines, HostFormat format = HostFormat::Ansi,
                           int screenRows = kScreenRows);

/// The report's line, e.g. "WELCOME.COL: exact on DOS console, BBS terminal, xterm and
/// xterm.js".
std::string VerifyMessage(std::string_view fileName, const VerifyResult& result);
