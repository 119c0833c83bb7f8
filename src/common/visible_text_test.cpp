// Names made safe for the terminal.
#include "common/visible_text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Visible, WritesControlsAndBrokenUtf8AsHexAndKeepsTheRest) {
  const struct {
    std::string_view In, Out;
  } kCases[] = {
      {"WELCOME.BIN", "WELCOME.BIN"},
      {"caf\xC3\xA9 \xE2\x96\x88.BIN", "caf\xC3\xA9 \xE2\x96\x88.BIN"},  // é and a block
      {"\x1B]0;owned\x07.BIN", "\\x1B]0;owned\\x07.BIN"},                // a title change
      {"a\x1B[2Jb", "a\\x1B[2Jb"},
      {"tab\there\rdel\x7F", "tab\\x09here\\x0Ddel\\x7F"},
      {"bad\xFF\xFE", "bad\\xFF\\xFE"},
      {"\xC2\x9B"
       "2J",
       "\\xC2\\x9B2J"},                     // CSI as a C1 control in UTF-8
      {"\xC0\xAF", "\\xC0\\xAF"},           // an overlong "/"
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a surrogate
      {"\xE2\x96", "\\xE2\\x96"},           // cut short at the end
      {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},
      {"line\n", "line\n"},
      {"two\nlines\n", "two\\x0Alines\n"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Visible(c.In), c.Out) << c.In;
}

}  // namespace
