// The glyph table on xterm's description: in a UTF-8 locale every code is
// its own glyph; in the C locale frames and shades come from the
// line-drawing set, and what it lacks is an ASCII look-alike, never a byte
// of 80h-9Fh.
#include "platform/terminal/glyph_table.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "platform/pc/cp437.hpp"

namespace {

// A curses screen for xterm that writes nowhere, for the line-drawing set.
class OnXterm : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = std::fopen("/dev/null", "w");
    in_ = std::fopen("/dev/null", "r");
    screen_ = newterm("xterm", out_, in_);
    if (screen_ == nullptr) GTEST_SKIP() << "no terminfo description of xterm";
    set_term(screen_);
  }
  void TearDown() override {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    std::fclose(out_);
    std::fclose(in_);
    std::setlocale(LC_ALL, "C");
  }
  SCREEN* screen_ = nullptr;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
};

TEST_F(OnXterm, Utf8ShowsEveryCodeAsItsGlyph) {
  GlyphTable table = MakeGlyphTable(true);
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = table[static_cast<std::size_t>(code)];
    EXPECT_EQ(glyph.Acs, 0u) << code;
    EXPECT_EQ(static_cast<char32_t>(glyph.Wide), Cp437ToUnicode(static_cast<std::uint8_t>(code)))
        << code;
  }
}

TEST_F(OnXterm, TheCLocaleTakesTheLineDrawingSetAndLookAlikes) {
  std::setlocale(LC_ALL, "C");
  GlyphTable table = MakeGlyphTable(false);
  struct Case {
    int Code;
    char Letter;  // the line-drawing set's letter, or 0 for a look-alike
  } cases[] = {
      {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xC9, 'l'}, {0xBF, 'k'}, {0xC0, 'm'},
      {0xD9, 'j'}, {0xC3, 't'}, {0xB9, 'u'}, {0xC2, 'w'}, {0xCA, 'v'}, {0xCE, 'n'},
      {0xB0, 'a'}, {0xB2, 'a'}, {0xDB, '0'}, {0xF8, 'f'}, {0xF1, 'g'}, {0xFA, '~'},
      {0xF3, 'y'}, {0xF2, 'z'}, {0xE3, '{'}, {0x04, '`'}, {0x18, '-'}, {0x19, '.'},
      {0x10, '+'}, {0x11, ','}, {0x82, 0},   {0xAB, 0},   {0xDF, 0},   {0xE2, 0},
  };
  for (const Case& c : cases) {
    const Glyph& glyph = table[static_cast<std::size_t>(c.Code)];
    if (c.Letter != 0) {
      EXPECT_EQ(glyph.Acs, NCURSES_ACS(c.Letter)) << c.Code;
    } else {
      EXPECT_EQ(glyph.Acs, 0u) << c.Code;
      EXPECT_EQ(glyph.Wide, Cp437LookAlike(static_cast<std::uint8_t>(c.Code))) << c.Code;
    }
  }
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = table[static_cast<std::size_t>(code)];
    chtype sent = glyph.Acs != 0 ? glyph.Acs & A_CHARTEXT : static_cast<chtype>(glyph.Wide);
    EXPECT_TRUE(sent < 0x80) << code << " is sent as " << sent;
  }
}

}  // namespace
