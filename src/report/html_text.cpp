// HTML escaping: the visible form of the bytes first (so no control byte or
// broken sequence reaches the page), then the five characters markup knows.
#include "report/html_text.hpp"

#include <cstdint>

#include "common/visible_text.hpp"
#include "platform/pc/cp437.hpp"

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += ch;
    }
  }
}

}  // namespace

std::string HtmlText(std::string_view text) {
  std::string visible = Visible(text);
  // Visible keeps a final newline; on a page it would be only a space.
  if (!visible.empty() && visible.back() == '\n') visible.replace(visible.size() - 1, 1, "\\x0A");
  std::string out;
  out.reserve(visible.size() + 16);
  AppendEscaped(out, visible);
  return out;
}

std::string HtmlCp437(std::string_view field) {
  std::size_t end = field.size();
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  std::string utf8;
  utf8.reserve(end * 2);
  for (std::size_t at = 0; at < end; ++at) {
    char glyph[4];
    const int length = Cp437ToUtf8(static_cast<std::uint8_t>(field[at]), glyph);
    utf8.append(glyph, static_cast<std::size_t>(length));
  }
  std::string out;
  AppendEscaped(out, utf8);
  return out;
}
