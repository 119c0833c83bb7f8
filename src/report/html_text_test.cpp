// Escaping for the report's pages: nothing from a name or a SAUCE field
// may become markup, a control byte or broken UTF-8 on a page.
#include "report/html_text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(HtmlText, MarkupQuotesControlsAndBrokenUtf8AreText) {
  const struct {
    std::string_view In;
    const char* Out;
  } cases[] = {
      {"<img src=x onerror=alert(1)>.ANS", "&lt;img src=x onerror=alert(1)&gt;.ANS"},
      {"a & b \"c\" 'd'", "a &amp; b &quot;c&quot; &#39;d&#39;"},
      {"&amp;", "&amp;amp;"},
      {"esc\x1b[31m", "esc\\x1B[31m"},
      {std::string_view("nul\0x", 5), "nul\\x00x"},
      {"bad \xff\xfe utf-8", "bad \\xFF\\xFE utf-8"},
      {"line\n", "line\\x0A"},
      {"caf\xc3\xa9 \xe2\x99\xa5", "caf\xc3\xa9 \xe2\x99\xa5"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlText(c.In), c.Out) << c.In;
}

TEST(HtmlCp437, PaddingCutGlyphsAsThePcShowsThemMarkupEscaped) {
  const struct {
    std::string_view In;
    const char* Out;
  } cases[] = {
      {"ansilove                           ", "ansilove"},
      {std::string_view("nail\0\0\0", 7), "nail"},
      {"caf\x82 \x03", "caf\xc3\xa9 \xe2\x99\xa5"},  // é and the heart
      {std::string_view("a\0b  ", 5), "a b"},        // code 0 is a blank inside a field
      {"<b>&", "&lt;b&gt;&amp;"},
      {"\x1b[2J", "\xe2\x86\x90[2J"},  // ESC is the arrow glyph, never an escape
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlCp437(c.In), c.Out) << c.In;
}

}  // namespace
