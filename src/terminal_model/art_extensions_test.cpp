// Colours beyond the sixteen and veltrane's iCE switch as the art reader
// takes them, and the DOS console's model, which verify judges files by,
// still skipping them as the real driver does.
#include "terminal_model/art_extensions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "terminal_model/ansi_art.hpp"
#include "terminal_model/terminal_runs.hpp"

namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

ArtReading Read(const std::string& text) {
  return ReadAnsiArt(Bytes(text));
}

TEST(ArtExtensions, ColoursBeyondSixteen) {
  struct Case {
    const char* Escape;  // then "X"
    int Attr;            // of the X
    int Approximated;    // cells
    bool Ice;
    int Unknown;
  } cases[] = {
      {"\x1b[38;5;1m", 0x04, 0, false, 0},    // ANSI red is PC 4
      {"\x1b[38;5;3m", 0x06, 0, false, 0},    // ANSI yellow is brown
      {"\x1b[38;5;9m", 0x0C, 0, false, 0},    // bright red
      {"\x1b[38;5;12m", 0x09, 0, false, 0},   // bright blue
      {"\x1b[48;5;4m", 0x17, 0, false, 0},    // a blue background
      {"\x1b[48;5;11m", 0xE7, 0, true, 0},    // a bright yellow one: iCE
      {"\x1b[38;5;16m", 0x00, 0, false, 0},   // the cube's black is black
      {"\x1b[38;5;196m", 0x04, 1, false, 0},  // 255,0,0: nearest is dark red
      {"\x1b[38;5;208m", 0x06, 1, false, 0},  // 255,135,0: brown and light red tie
      {"\x1b[48;5;244m", 0x77, 1, false, 0},  // grey 128: light grey
      {"\x1b[38;2;170;85;0m", 0x06, 0, false, 0},
      {"\x1b[38;2;250;250;250m", 0x0F, 1, false, 0},
      {"\x1b[48;2;255;255;80m", 0xE7, 1, true, 0},
      {"\x1b[1;38;5;196;44m", 0x14, 1, false, 0},  // the colour sets all four bits
      {"\x1b[38;5;196;31m", 0x04, 0, false, 0},    // a code of the sixteen after it
      {"\x1b[48;5;196;1m", 0x4F, 1, false, 0},     // bold keeps the background's approximation
      {"\x1b[1;255;255;255t", 0x0F, 0, false, 0},  // PabloDraw: foreground
      {"\x1b[0;0;0;170t", 0x17, 0, false, 0},      // and background
      {"\x1b[0;250;80;80t", 0xC7, 1, true, 0},
      {"\x1b[1;200;0;0t", 0x04, 1, false, 0},
      // Forms not known: the code is one unknown, its values are taken with it.
      {"\x1b[38;5m", 0x07, 0, false, 1},
      {"\x1b[38;7;1m", 0x07, 0, false, 1},
      {"\x1b[38;2;1;2m", 0x07, 0, false, 1},
      {"\x1b[2;1;2;3t", 0x07, 0, false, 1},
      {"\x1b[8;25;80t", 0x07, 0, false, 1},
  };
  for (const Case& c : cases) {
    const ArtReading art = Read(std::string(c.Escape) + "X");
    const std::string name = std::string(c.Escape + 1);
    ASSERT_EQ(art.Reason, "") << name;
    EXPECT_EQ(art.Art.Char(0, 0), 'X') << name;
    EXPECT_EQ(art.Art.Attr(0, 0), c.Attr) << name;
    EXPECT_EQ(art.ApproximatedCells, c.Approximated) << name;
    EXPECT_EQ(art.Ice, c.Ice) << name;
    EXPECT_EQ(art.Art.Ice, c.Ice) << name;
    EXPECT_EQ(art.UnknownSequences, c.Unknown) << name;
  }
}

TEST(ArtExtensions, ApproximatedCellsAreThoseLeftInSuchAColour) {
  EXPECT_EQ(Read("\x1b[38;5;196mAB\x1b[0mC").ApproximatedCells, 2);
  EXPECT_EQ(Read("\x1b[38;5;196mAB\r\x1b[31mC").ApproximatedCells, 1) << "A drawn over";
  // The console's ESC [K writes the whole attribute: 79 cells after the A.
  EXPECT_EQ(Read("A\x1b[48;5;196m\x1b[K").ApproximatedCells, 79);
  // After a reset characters keep their cell's colour, and so its approximation.
  EXPECT_EQ(Read("\x1b[38;5;196mAB\x1b[0m\rxy").ApproximatedCells, 2);
  EXPECT_EQ(Read("\x1b[38;5;196m" + std::string(3000, 'a')).ApproximatedCells, 3000)
      << "cells on rows that scrolled off the console's screen count";
}

TEST(ArtExtensions, VeltranesIceSwitch) {
  for (const char* opening :
       {"\x1b[?33h", "\x1b[?35h", "\x1b[?33;35h", "\x1b[?35;33h", "\x1b[?33h\x1b[?35h"}) {
    const ArtReading art = Read(std::string(opening) + "\r\x1b[K\x1b[0;5;41mX");
    EXPECT_EQ(art.UnknownSequences, 0) << opening + 1;
    EXPECT_TRUE(art.Ice) << opening + 1;
    EXPECT_EQ(art.Art.Char(0, 0), 'X') << opening + 1;
    EXPECT_EQ(art.Art.Attr(0, 0), 0xC7) << opening + 1;
  }
  const ArtReading other = Read("\x1b[?34hX");
  EXPECT_EQ(other.UnknownSequences, 1);
  EXPECT_FALSE(other.Ice);
  EXPECT_EQ(other.Art.Char(0, 0), '3') << "as the console shows it";
}

TEST(ArtExtensions, TheConsolesModelStillSkipsThem) {
  const TerminalScreen a = RunTerminal(kDosConsole, Bytes("\x1b[38;5;196mX"));
  EXPECT_EQ(a.Cells[1], 0x87) << "38 and 196 unknown, 5 blink";
  EXPECT_EQ(a.Seen.UnknownSequences, 2);
  const TerminalScreen b = RunTerminal(kDosConsole, Bytes("\x1b[1;255;0;0tX\x1b[?33h"));
  EXPECT_EQ(b.Cells[1], 0x07);
  EXPECT_EQ(b.Seen.UnknownSequences, 2);
  EXPECT_EQ(b.Cells[2], '3');
  const TerminalScreen c = RunTerminal(kXterm, Bytes("\x1b[38;5;196mX\x1b[?33h"));
  EXPECT_EQ(c.Cells[1], 0x87);
  EXPECT_EQ(c.Seen.UnknownSequences, 3);
  EXPECT_EQ(c.Seen.ApproximatedCells, 0);
}

}  // namespace
