// The size notice: its words in order, no row wider than the terminal, and
// rows broken only between words.
#include "platform/terminal/size_notice.hpp"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

TEST(SizeNotice, SaysTheSizeAndHowToLeave) {
  // At 79 columns neither sentence wraps, and the second still begins a new row although its first
  // words would fit after the first.
  EXPECT_EQ(SizeNotice(79, 25),
            (Rows{"veltrane needs a terminal of at least 80 x 25.",
                  "This one is 79 x 25: please make it larger, or press Ctrl-C to leave."}));
  // "veltrane needs a terminal of" has 28 characters; " at" would make it 31, one too many for 30
  // columns.
  EXPECT_EQ(SizeNotice(30, 10),
            (Rows{"veltrane needs a terminal of", "at least 80 x 25.",
                  "This one is 30 x 10: please", "make it larger, or press", "Ctrl-C to leave."}));
}

TEST(WrapWords, BreaksBetweenWordsAndCutsOnlyWhatCannotFit) {
  // The widths sit on the edges: 7 is exactly "one two", 3 cuts "three", and 0 counts as 1. In "ab
  // cdefghij" the row begun with "ab" must come out before the pieces of the long word.
  struct Case {
    const char* Text;
    int Width;
    Rows Want;
  } cases[] = {
      {"one two three", 20, {"one two three"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 3, {"one", "two", "thr", "ee"}},
      {"abcdefgh ij", 4, {"abcd", "efgh", "ij"}},
      {"ab cdefghij", 4, {"ab", "cdef", "ghij"}},
      {"  spaced   out  ", 6, {"spaced", "out"}},
      {"", 10, {}},
      {"x", 0, {"x"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrapWords(c.Text, c.Width), c.Want) << c.Text << " " << c.Width;
}

}  // namespace
