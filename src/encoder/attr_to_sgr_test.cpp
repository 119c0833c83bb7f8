// The colour escape of each attribute and its display in the escape box.
#include "encoder/attr_to_sgr.hpp"

#include <gtest/gtest.h>

#include "encoder/encoder_fixture.hpp"
#include "encoder/encoder_state.hpp"
#include "encoder/encoder_test_util.hpp"
#include "screen/console.hpp"
#include "screen/video_writer.hpp"

namespace {

using encoder_test::Esc;
using encoder_test::ParseSgr;

// Parameters come in a fixed order: reset, blink, background, bold, foreground. For 0xCF, bit 7
// gives 5, bits 4-6 hold 4 and give 41, bit 3 gives 1, and the low 7 gives 37.
TEST(AttrToSgr, TellingAttributes) {
  struct Case {
    int Attribute;
    std::string Sgr;
  } kCases[] = {
      {0x00, Esc("[0;40;30m")},     {0x07, Esc("[0;40;37m")},     {0x08, Esc("[0;40;1;30m")},
      {0x0F, Esc("[0;40;1;37m")},   {0x10, Esc("[0;44;30m")},     {0x1F, Esc("[0;44;1;37m")},
      {0x4E, Esc("[0;41;1;33m")},   {0x70, Esc("[0;47;30m")},     {0x80, Esc("[0;5;40;30m")},
      {0x8F, Esc("[0;5;40;1;37m")}, {0xCF, Esc("[0;5;41;1;37m")}, {0xF0, Esc("[0;5;47;30m")},
      {0xFF, Esc("[0;5;47;1;37m")},
  };
  EncoderFixture h;
  for (const Case& c : kCases) {
    AttrToSgr(static_cast<std::uint8_t>(c.Attribute));
    EXPECT_EQ(Encoder.CurrentSgr.View(), c.Sgr) << "attribute " << c.Attribute;
  }
}

TEST(AttrToSgr, EveryAttributeHasOneWellFormedSequence) {
  EncoderFixture h;
  // The counter is an int because a byte would wrap from 255 to 0 and the loop would not end.
  for (int attribute = 0; attribute <= 255; ++attribute) {
    AttrToSgr(static_cast<std::uint8_t>(attribute));
    std::string_view sgr = Encoder.CurrentSgr.View();
    // Reading each escape back to its own attribute also proves that no two attributes share one.
    EXPECT_EQ(ParseSgr(sgr), attribute) << "attribute " << attribute;
    // The shortest form, such as ESC[0;40;30m, has 10 characters; "5;" for blink and "1;" for bold
    // add two each, so 0xFF takes 14.
    std::size_t expected = 10u + (attribute & 0x80 ? 2u : 0u) + (attribute & 0x08 ? 2u : 0u);
    EXPECT_EQ(sgr.size(), expected) << "attribute " << attribute;
    // Terminals read an empty parameter as 0, a reset that would drop the colours set before it.
    EXPECT_EQ(sgr.find(";;"), std::string_view::npos);
    EXPECT_EQ(sgr.find(";m"), std::string_view::npos);
  }
}

TEST(AttrToSgr, ShowsTheEscapeRightAlignedToColumn43) {
  struct Case {
    int Attribute;
    // This is 44 minus the escape's length: 10 characters start at 34, 14 at 30.
    int FirstColumn;  // where the escape's ESC stands
  } kCases[] = {{0x07, 34}, {0x1F, 32}, {0xFF, 30}};
  for (const Case& c : kCases) {
    EncoderFixture h;
    // Leftovers of a longer escape and a neighbour that must survive.
    FastWriteAt(28, 10, 14, 1, std::string(18, '#'));
    AttrToSgr(static_cast<std::uint8_t>(c.Attribute));
    std::string sgr(Encoder.CurrentSgr.View());
    // ShowEscape blanks columns 29 to 43 before writing, so a shorter escape leaves no hashes on
    // its left.
    for (int column = 29; column < c.FirstColumn; ++column) {
      EXPECT_EQ(h.Char(column, 10), ' ') << column;
      EXPECT_EQ(h.Attr(column, 10), 0x00) << column;
    }
    EXPECT_EQ(h.Text(c.FirstColumn, 10, static_cast<int>(sgr.size())), sgr);
    EXPECT_EQ(h.Attr(c.FirstColumn, 10), 0x0E);
    EXPECT_EQ(h.Attr(43, 10), 0x0E);
    EXPECT_EQ(h.Char(44, 10), '#');  // the box's divider is never written
    EXPECT_EQ(h.Char(28, 10), '#');
  }
}

TEST(AttrToSgr, ShowsTheCountAndChangesNothingElse) {
  struct Case {
    int Count;
    // The number is padded to three columns, and a fourth digit extends it to the right.
    std::string Shown;  // columns 47 on
  } kCases[] = {{7, "  7"}, {42, " 42"}, {1000, "1000"}};
  for (const Case& c : kCases) {
    EncoderFixture h;
    Encoder.EscapeCount = static_cast<std::int16_t>(c.Count);
    // The cursor and colours get known values that differ from the panel's own, so a change left
    // behind would show below.
    MoveCursor(5, 4);
    SetForeground(15);
    SetBackground(0);
    AttrToSgr(0x4E);
    EXPECT_EQ(h.Text(47, 10, static_cast<int>(c.Shown.size())), c.Shown);
    EXPECT_EQ(h.Attr(47 + static_cast<int>(c.Shown.size()) - 1, 10), 0x0C);
    EXPECT_EQ(Encoder.EscapeCount, c.Count);
    EXPECT_EQ(Console.CursorX, 5);
    EXPECT_EQ(Console.CursorY, 4);
    EXPECT_EQ(Console.TextAttr, 0x0F);
  }
}

}  // namespace
