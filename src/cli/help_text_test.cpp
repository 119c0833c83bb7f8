// Help lines wrapped to 80 columns.
#include "cli/help_text.hpp"

#include <gtest/gtest.h>

namespace {

// In the second case the description starts at column 30 and its first word ends at 75; the next
// would reach 96, past 80, so it moves to a new line indented by 30. The 92-column line stays
// whole.
TEST(WrapHelp, OptionsGoOnUnderTheirDescriptionTextUnderItself) {
  const struct {
    std::string In, Out;
  } kCases[] = {
      {"short line\n", "short line\n"},
      {"  --lines N" + std::string(19, ' ') + std::string(45, 'a') + " " + std::string(20, 'b') +
           "\n",
       "  --lines N" + std::string(19, ' ') + std::string(45, 'a') + "\n" + std::string(30, ' ') +
           std::string(20, 'b') + "\n"},
      {std::string(70, 'x') + " word and more words\n",
       std::string(70, 'x') + " word and\nmore words\n"},
      {"  " + std::string(90, 'y') + "\n",
       "  " + std::string(90, 'y') + "\n"},  // no space to break
  };
  for (const auto& c : kCases) EXPECT_EQ(WrapHelp(c.In), c.Out) << c.In;
}

}  // namespace
