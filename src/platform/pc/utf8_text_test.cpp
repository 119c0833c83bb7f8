// UTF-8 told from code page 437 text, and its characters read, by the
// byte forms of RFC 3629 written out by hand.
#include "platform/pc/utf8_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Utf8Text, HoldsUtf8Characters) {
  struct Case {
    std::string Text;
    bool Utf8;
  } cases[] = {
      {"", false},
      {"plain \x1b[1;31mASCII\r\n", false},  // nothing beyond ASCII
      {"\xE2\x96\x88\xE2\x96\x88 blocks", true},
      {"caf\xC3\xA9", true},
      {"\xF0\x9F\x98\x80", true},          // U+1F600
      {"\xDB\xDB\xB0\xB1\xB2", false},     // code page 437 blocks and shades
      {"\xC3\xA9\xDB", false},             // one byte that is not UTF-8 spoils it
      {"\xC0\xAF", false},                 // overlong "/"
      {"\xE0\x80\xAF", false},             // overlong in three bytes
      {"\xED\xA0\x80", false},             // a surrogate
      {"\xF4\x90\x80\x80", false},         // past U+10FFFF
      {"\xE2\x96", false},                 // cut short
      {"\xA9", false},                     // a lone continuation byte
      {"\xE2\x96\x88\x1a\xDB\xDB", true},  // after the end-of-file byte nothing counts
      {"ASCII\x1a\xE2\x96\x88", false},
      {std::string(1000, 'a') + "\xC3\xA9" + std::string(13, 'b'), true},
      {std::string(1000, 'a') + "\xC3" + std::string(13, 'b'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(HoldsUtf8Characters(Bytes(c.Text)), c.Utf8) << c.Text;
}

TEST(Utf8Text, ReadsOneCharacter) {
  struct Case {
    std::string Text;
    char32_t Code;
    std::size_t Length;
  } cases[] = {
      {"A", U'A', 1},
      {"\xC3\xA9x", U'é', 2},
      {"\xE2\x96\x88", U'█', 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xC3", kNotUtf8, 1},
      {"\xC3(", kNotUtf8, 1},
      {"\xFF", kNotUtf8, 1},
      {"\xC1\xBF", kNotUtf8, 1},
      {"\xED\xBF\xBF", kNotUtf8, 1},
  };
  for (const Case& c : cases) {
    const std::span<const std::uint8_t> b = Bytes(c.Text);
    const Utf8Character got = ReadUtf8(b.data(), b.data() + b.size());
    EXPECT_EQ(got.Code, c.Code) << c.Text;
    EXPECT_EQ(got.Length, c.Length) << c.Text;
  }
}

}  // namespace
