// Verify and decode over small hand-made colour files: one per cause a
// verdict can name, and the lines the report prints for them.
#include "terminal_model/screen_verify.hpp"

#include <gtest/gtest.h>

#include <string>

#include "terminal_model/screen_decode.hpp"

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Rows of letters, light grey on black, the rest blank black on black.
ScreenImage Letters(int rows) {
  ScreenImage image{};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 80; ++c) {
      const auto i = static_cast<std::size_t>((r * 80 + c) * 2);
      image[i] = static_cast<std::uint8_t>('A' + (r + c) % 26);
      image[i + 1] = 0x07;
    }
  }
  return image;
}

std::string Row(const ScreenImage& image, int r) {
  std::string out;
  for (int c = 0; c < 80; ++c)
    out += static_cast<char>(image[static_cast<std::size_t>((r * 80 + c) * 2)]);
  return out;
}

// The positioned form: clear, each row's text, the next row's position.
std::string Positioned(const ScreenImage& image, int rows) {
  std::string out = "\x1b[2J";
  for (int r = 0; r < rows; ++r) out += Row(image, r) + "\x1b[" + std::to_string(r + 2) + ";1H";
  return out + "\x1b[0m\r\n";
}

TEST(Verify, PositionedPictureIsExactOnAll) {
  const ScreenImage image = Letters(12);
  const VerifyResult result = Verify(Bytes(Positioned(image, 12)), image, 12);
  EXPECT_TRUE(result.Dos.Exact());
  EXPECT_TRUE(result.Xterm.Exact());
  EXPECT_TRUE(result.XtermJs.Exact());
  EXPECT_EQ(VerifyMessage("WELCOME.COL", result),
            "WELCOME.COL: exact on DOS console, BBS terminal, xterm and xterm.js");
}

TEST(Verify, TwentyFiveRowsScrollAndTheAnswersAreNamed) {
  const ScreenImage image = Letters(25);
  const VerifyResult result = Verify(Bytes(Positioned(image, 25)), image, 25);
  EXPECT_EQ(result.Dos.Causes, kCauseScroll);
  EXPECT_EQ(result.Dos.ScrollRow, 24);
  EXPECT_TRUE(result.ScrollFromActiveLines);
  // Every row moved up one: every cell shows its lower neighbour's letter.
  EXPECT_EQ(result.Dos.Differing, 2000);
  EXPECT_EQ(VerifyMessage("MENU.COL", result),
            "MENU.COL: DOS console: 2000 cells differ from row 1 (the screen scrolled at row 25); "
            "BBS terminal: 2000 cells differ from row 1 (the screen scrolled at row 25); "
            "xterm: 2000 cells differ from row 1 (the screen scrolled at row 25); "
            "xterm.js: 2000 cells differ from row 1 (the screen scrolled at row 25); "
            "24 and 25 active lines scroll on every console: use 23");
}

// Callers with SyncTERM's status line or a default xterm have 24 rows: the
// file for 23 active lines scrolls there, and the hint is one row less.
TEST(Verify, TwentyFourRowScreensScrollOneRowSooner) {
  const ScreenImage image = Letters(23);
  const VerifyResult result = Verify(Bytes(Positioned(image, 23)), image, 23, HostFormat::Ansi, 24);
  EXPECT_EQ(result.Dos.Causes, kCauseScroll);
  EXPECT_EQ(result.Dos.ScrollRow, 23);
  EXPECT_TRUE(result.ScrollFromActiveLines);
  EXPECT_TRUE(VerifyMessage("MENU.COL", result)
                  .ends_with("; 23 and 24 active lines scroll on a screen of that height: use 22"))
      << VerifyMessage("MENU.COL", result);
  EXPECT_TRUE(Verify(Bytes(Positioned(image, 23)), image, 23).Dos.Exact()) << "25 rows";
  const ScreenImage short22 = Letters(22);
  const VerifyResult fits =
      Verify(Bytes(Positioned(short22, 22)), short22, 22, HostFormat::Ansi, 24);
  EXPECT_EQ(VerifyMessage("MENU.COL", fits),
            "MENU.COL: exact on DOS console, BBS terminal, xterm and xterm.js");
  // The unpositioned form starts on the 24th row there (ESC [25;1H stops at it).
  std::string file = "\x1b[25;1H";
  for (int r = 0; r < 3; ++r) file += Row(Letters(3), r) + "\x1b[s\r\n\x1b[u\x1b[A";
  EXPECT_EQ(Verify(Bytes(file), Letters(3), 3, HostFormat::Ansi, 24).Dos.Differing,
            Verify(Bytes(file), Letters(3), 3).Dos.Differing);
}

// An end-of-file byte in the picture ends the text on the DOS console before
// row 25 can scroll it: the report still names the answers' scroll.
TEST(Verify, TwentyFiveRowsWithAnEndOfFileByteStillGetTheHint) {
  ScreenImage image = Letters(25);
  image[(3 * 80 + 5) * 2] = 0x1A;
  const VerifyResult result = Verify(Bytes(Positioned(image, 25)), image, 25);
  EXPECT_EQ(result.Dos.Causes & kCauseScroll, 0);
  EXPECT_NE(result.Dos.Causes & kCauseEndOfFile, 0);
  EXPECT_TRUE(result.ScrollFromActiveLines);
  const std::string line = VerifyMessage("SUB.COL", result);
  EXPECT_NE(line.find("DOS console: "), std::string::npos) << line;
  EXPECT_NE(line.find("(an end-of-file byte (1Ah) in the picture ends the file at 6,4)"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("xterm: 2000 cells differ from row 1 (the screen scrolled at row 25"),
            std::string::npos)
      << line;
  EXPECT_TRUE(line.ends_with("; 24 and 25 active lines scroll on every console: use 23")) << line;
}

TEST(Verify, RestoredColourIsNamedOnTheXtermFamilyOnly) {
  ScreenImage image = Letters(2);
  for (int c = 10; c < 80; ++c) image[static_cast<std::size_t>(c * 2 + 1)] = 0x04;
  for (int c = 0; c < 80; ++c) image[static_cast<std::size_t>((80 + c) * 2 + 1)] = 0x02;
  // Row 1 breaks after column 20: saved, line end, the next colour, restored.
  std::string file = "\x1b[2J" + Row(image, 0).substr(0, 10) + "\x1b[0;40;31m" +
                     Row(image, 0).substr(10, 10) + "\x1b[s\r\n\x1b[u" + Row(image, 0).substr(20) +
                     "\x1b[2;1H\x1b[0;40;32m" + Row(image, 1) + "\x1b[3;1H\x1b[0m\r\n";
  const VerifyResult result = Verify(Bytes(file), image, 2);
  EXPECT_TRUE(result.Dos.Exact());
  EXPECT_TRUE(result.Xterm.Exact()) << "the colour saved is the colour restored";

  // Now the colour changes at the break: the xterm family brings back red.
  for (int c = 20; c < 80; ++c) image[static_cast<std::size_t>(c * 2 + 1)] = 0x01;
  file = "\x1b[2J" + Row(image, 0).substr(0, 10) + "\x1b[0;40;31m" + Row(image, 0).substr(10, 10) +
         "\x1b[s\r\n\x1b[0;40;34m\x1b[u" + Row(image, 0).substr(20) + "\x1b[2;1H\x1b[0;40;32m" +
         Row(image, 1) + "\x1b[3;1H\x1b[0m\r\n";
  const VerifyResult changed = Verify(Bytes(file), image, 2);
  EXPECT_TRUE(changed.Dos.Exact());
  EXPECT_TRUE(changed.Bbs.Exact()) << "a BBS terminal restores the position only";
  EXPECT_EQ(changed.Xterm.Differing, 60);
  EXPECT_EQ(changed.Xterm.Causes, kCauseRestoredColour);
  EXPECT_EQ(VerifyMessage("MENU.COL", changed),
            "MENU.COL: exact on DOS console and BBS terminal; xterm: 60 cells differ from row 1 "
            "(ESC [u restored an older colour); xterm.js: 60 cells differ from row 1 (ESC [u "
            "restored an older colour)");
}

TEST(Verify, LineEndAfterColumn80IsNamedOnXterm) {
  // The unpositioned form: from the bottom row, each full row then CR LF
  // relies on the console's wrap at once, so each row is followed by a
  // cursor-up to undo the extra row.
  const ScreenImage image = Letters(3);
  std::string file = "\x1b[25;1H";
  for (int r = 0; r < 3; ++r) file += Row(image, r) + "\r\n\x1b[A";
  file += "\x1b[0m\r\n";
  const VerifyResult result = Verify(Bytes(file), image, 3);
  EXPECT_TRUE(result.Dos.Exact()) << VerifyMessage("X", result);
  EXPECT_FALSE(result.Xterm.Exact());
  EXPECT_EQ(result.Xterm.Causes & kCauseWrap, kCauseWrap);
}

// The unpositioned form's idiom, a line broken inside a row: saved, line
// end, restored and one row up. tmux and the DOS console keep the saved row
// on the screen; xterm.js keeps it in the buffer, so that after the scroll
// the rest of the row lands a row higher.
TEST(Verify, SavedRowInTheScrollbackIsNamedOnXtermJs) {
  const ScreenImage image = Letters(1);
  const std::string file = "\x1b[25;1H" + Row(image, 0).substr(0, 40) + "\x1b[s\r\n\x1b[u\x1b[A" +
                           Row(image, 0).substr(40) + "\r\n\x1b[0m";
  const VerifyResult result = Verify(Bytes(file), image, 1);
  EXPECT_TRUE(result.Dos.Exact()) << VerifyMessage("A.COL", result);
  EXPECT_TRUE(result.Xterm.Exact()) << VerifyMessage("A.COL", result);
  EXPECT_EQ(result.XtermJs.Causes & kCauseSavedRow, kCauseSavedRow);
  const std::string line = VerifyMessage("A.COL", result);
  EXPECT_TRUE(line.starts_with("A.COL: exact on DOS console, BBS terminal and xterm; xterm.js: "))
      << line;
  EXPECT_NE(line.find("ESC [s keeps the row in the scrollback: ESC [u after a scroll lands higher"),
            std::string::npos)
      << line;
}

TEST(Verify, FewDifferencesAreListedByPosition) {
  ScreenImage image = Letters(5);
  std::string file = Positioned(image, 5);
  image[static_cast<std::size_t>((3 * 80 + 16) * 2)] = '!';  // 17,4
  image[static_cast<std::size_t>((4 * 80 + 41) * 2)] = '!';  // 42,5
  image[static_cast<std::size_t>((4 * 80 + 50) * 2)] = '!';
  const VerifyResult result = Verify(Bytes(file), image, 5);
  EXPECT_EQ(VerifyMessage("A.COL", result),
            "A.COL: DOS console: 3 cells differ at 17,4 42,5 ...; BBS terminal: 3 cells differ at "
            "17,4 42,5 ...; xterm: 3 cells differ at 17,4 42,5 ...; xterm.js: 3 cells differ at "
            "17,4 42,5 ...");
  image[static_cast<std::size_t>((4 * 80 + 50) * 2)] = 'A' + (4 + 50) % 26;
  image[static_cast<std::size_t>((4 * 80 + 41) * 2)] = 'A' + (4 + 41) % 26;
  EXPECT_EQ(VerifyMessage("A.COL", Verify(Bytes(file), image, 5)),
            "A.COL: DOS console: 1 cell differs at 17,4; BBS terminal: 1 cell differs at 17,4; "
            "xterm: 1 cell differs at 17,4; xterm.js: 1 cell differs at 17,4");
}

TEST(Verify, ColoursBeforeTheFirstEscapeAndUndrawnControlsAreNamed) {
  // Black on black letters with no escape before them show in grey.
  ScreenImage image = Letters(1);
  for (int c = 0; c < 3; ++c) image[static_cast<std::size_t>(c * 2 + 1)] = 0x00;
  std::string file = "\x1b[2J" + Row(image, 0).substr(0, 3) + "\x1b[0;40;37m" +
                     Row(image, 0).substr(3) + "\x1b[2;1H\x1b[0m\r\n";
  VerifyResult result = Verify(Bytes(file), image, 1);
  EXPECT_EQ(VerifyMessage("A.COL", result),
            "A.COL: DOS console: 3 cells differ at 1,1 2,1 ... (drawn before the first colour "
            "escape, in the terminal's own colours); BBS terminal: 3 cells differ at 1,1 2,1 ... "
            "(drawn before the first colour escape, in the terminal's own colours); xterm: 3 cells "
            "differ at 1,1 2,1 ... (drawn before the first colour escape, in the terminal's own "
            "colours); xterm.js: 3 cells differ at 1,1 2,1 ... (drawn before the first colour "
            "escape, in the terminal's own colours)");

  // DEL is a glyph on the DOS console; the xterm family drops it, and the
  // rest of the row moves left.
  image = Letters(1);
  image[10 * 2] = 0x7F;
  file = Positioned(image, 1);
  result = Verify(Bytes(file), image, 1);
  EXPECT_TRUE(result.Dos.Exact());
  EXPECT_EQ(result.Xterm.Causes, kCauseControls);
  EXPECT_EQ(result.Xterm.Differing, 70);
}

TEST(SameLook, WhatShowsNothingOnBlackIsAlike) {
  struct Case {
    std::uint8_t CharA, AttrA, CharB, AttrB;
    bool Same;
  };
  const Case cases[] = {
      {' ', 0x07, ' ', 0x07, true},
      {' ', 0x00, ' ', 0x07, true},
      {0, 0x0F, 0xFF, 0x8E, true},
      {' ', 0x10, ' ', 0x07, false},
      {' ', 0x17, ' ', 0x1E, false},
      {'A', 0x00, 'A', 0x07, false},
      {'A', 0x07, 'B', 0x07, false},
      {'A', 0x87, 'A', 0x07, false},
      {' ', 0x07, '_', 0x07, false},
      // A glyph in black on black shows nothing either.
      {'A', 0x00, ' ', 0x07, true},
      {'A', 0x80, 0, 0x0F, true},
      {'A', 0x08, ' ', 0x07, false},
      {'A', 0x10, ' ', 0x10, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameLook(c.CharA, c.AttrA, c.CharB, c.AttrB), c.Same)
        << int{c.CharA} << "/" << int{c.AttrA} << " vs " << int{c.CharB} << "/" << int{c.AttrB};
  }
}

TEST(Decode, GivesTheConsolesScreenAndCountsWhatItSkipped) {
  const ScreenImage image = Letters(12);
  const DecodedScreen decoded = Decode(Bytes(Positioned(image, 12)));
  EXPECT_EQ(decoded.UnknownSequences, 0);
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 12 * 160, decoded.Image.begin()));

  const DecodedScreen odd =
      Decode(Bytes("\x1b[1;31mA\x1b[?7h\x1b[3mB\x1b"
                   "cC"));
  EXPECT_EQ(odd.UnknownSequences, 3);  // ESC [?7h ends at "?", ESC [3m, ESC c
  EXPECT_EQ(Row(odd.Image, 0).substr(0, 5), "A7hBC");
  EXPECT_EQ(odd.Image[1], 0x0C);
}

TEST(Decode, MoreThan25RowsKeepTheLast25) {
  std::string file;
  for (int r = 0; r < 30; ++r) file += std::string(1, static_cast<char>('a' + r % 26)) + "\r\n";
  const DecodedScreen decoded = Decode(Bytes(file));
  // 30 rows and the final line end: rows 7 to 30 remain, then the empty row.
  EXPECT_EQ(decoded.Image[0], 'a' + 6);
  EXPECT_EQ(decoded.Image[23 * 160], 'a' + 29 % 26);
  EXPECT_EQ(decoded.Image[24 * 160], ' ');
}

}  // namespace
