// The plain image: graphics characters replaced, everything else kept, every
// attribute light grey on black.
#include "graphics/plain_image.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/conversion_state.hpp"
#include "graphics/graphics_fixture.hpp"
#include "graphics/graphics_state.hpp"
#include "testing/test_image.hpp"

namespace {

// Builds the plain image from a loaded screen and a set of replacements, then compares every cell.
// Cases list only the cells and choices that differ from a uniform start, and the helpers write
// these into the shared Dialog and Graphics state. A fixture therefore has to exist before they
// are called, and both must run before BuildPlainImage.
struct Cell {
  int Index;  // 0-1999
  std::uint8_t Char;
  std::uint8_t Attr;
};

struct Choice {
  int Code;
  std::uint8_t Replacement;
};

void FillImage(std::uint8_t ch, std::uint8_t attr, const std::vector<Cell>& cells) {
  TestImage image(ch, attr);
  for (const Cell& c : cells) image.Put(c.Index, c.Char, c.Attr);
  image.Load();
}

// Blanks the whole table first, so a code without a choice comes out as a blank, as it does when
// the operator leaves it alone.
void ResetChoices(const std::vector<Choice>& choices) {
  for (std::uint8_t& entry : Graphics.Substitution.Entries) entry = ' ';
  for (const Choice& c : choices) Graphics.Substitution[c.Code] = c.Replacement;
}

TEST(BuildPlainImage, ReplacesGraphicsAndKeepsTheRest) {
  struct Expect {
    int Index;
    std::uint8_t Char;
  };
  struct Case {
    const char* Name;
    std::vector<Cell> Cells;  // over a screen of 'x' on blue
    std::vector<Choice> Choices;
    // Lists results only where they differ from 'x' or where the case makes a point of them, such
    // as the 'q' that an unused choice must not touch.
    std::vector<Expect> Expected;  // every other cell stays 'x'
  } kCases[] = {
      {"untouched graphics code becomes a blank",
       {{0, 176, 0x4E}, {1999, 255, 0x07}},
       {},
       {{0, ' '}, {1999, ' '}}},
      {"chosen replacement in every cell of the code",
       {{5, 196, 0x07}, {900, 196, 0x8F}, {1999, 196, 0x70}},
       {{196, '-'}},
       {{5, '-'}, {900, '-'}, {1999, '-'}}},
      {"each code its own replacement",
       {{1, 179, 0x07}, {2, 218, 0x07}, {3, 191, 0x07}},
       {{179, '|'}, {218, '+'}, {191, 9}},
       {{1, '|'}, {2, '+'}, {3, 9}}},
      {"a choice for an unused code changes nothing", {{7, 'q', 0x07}}, {{200, '#'}}, {{7, 'q'}}},
      {"blink attribute is not a graphics character",
       {{8, 'A', 0xC1}, {9, 128, 0xFF}},
       {{0xC1, '!'}, {128, '*'}},
       {{8, 'A'}, {9, '*'}}},
      {"control codes stay",
       {{10, 0, 0x07}, {11, 13, 0x07}, {12, 10, 0x07}, {13, 27, 0x07}},
       {},
       {{10, 0}, {11, 13}, {12, 10}, {13, 27}}},
  };
  for (const Case& c : kCases) {
    GraphicsFixture h;
    FillImage('x', 0x1F, c.Cells);
    ResetChoices(c.Choices);
    // Copies of both inputs, taken to show further down that building the plain image only reads
    // them.
    ImageBuffer imageBefore = Dialog.Image;
    auto choicesBefore = Graphics.Substitution.Entries;
    Graphics.PlainImage.fill(0xAA);  // every byte must be rebuilt
    BuildPlainImage();
    // Starts with 'x' in all 2000 cells and puts the listed exceptions over it, so a change in an
    // unlisted cell fails too.
    std::vector<std::uint8_t> expected(2000, 'x');
    for (const Expect& e : c.Expected) expected[static_cast<std::size_t>(e.Index)] = e.Char;
    for (std::size_t cell = 0; cell < 2000; ++cell) {
      EXPECT_EQ(Graphics.PlainImage[cell * 2], expected[cell]) << c.Name << ", cell " << cell;
      EXPECT_EQ(Graphics.PlainImage[cell * 2 + 1], 0x07) << c.Name << ", cell " << cell;
    }
    EXPECT_EQ(Dialog.Image, imageBefore) << c.Name;
    EXPECT_EQ(Graphics.Substitution.Entries, choicesBefore) << c.Name;
  }
}

TEST(BuildPlainImage, EveryCodeBelow128PassesUnchanged) {
  GraphicsFixture h;
  for (int i = 0; i < 2000; ++i) {
    Dialog.Image[static_cast<std::size_t>(i * 2)] = static_cast<std::uint8_t>(i % 128);
    // Attributes run past 127 while characters do not: cell 200 holds character 72 and attribute
    // 200.
    Dialog.Image[static_cast<std::size_t>(i * 2) + 1] = static_cast<std::uint8_t>(i % 256);
  }
  // A code below 128 that was wrongly replaced would show up as '?'.
  for (std::uint8_t& entry : Graphics.Substitution.Entries) entry = '?';
  BuildPlainImage();
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(Graphics.PlainImage[static_cast<std::size_t>(i * 2)], i % 128) << i;
  }
}

}  // namespace
