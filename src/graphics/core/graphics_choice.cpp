// Built-in and file-given replacement tables for the graphics codes.
#include "graphics/core/graphics_choice.hpp"

#include <charconv>

#include "platform/pc/cp437.hpp"

namespace {

// The result is a view into the caller's text, so nothing is copied. A carriage return is dropped
// only at the end, which lets CR LF files parse like LF ones.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The whole text must be digits, with at most a leading minus: "12x", an empty text and a value
// too big for int all give nullopt.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

Substitutions BlankSubstitutions() {
  Substitutions table;
  table.Entries.fill(' ');
  return table;
}

// The same look-alikes as the terminal shows where it has no other glyphs.
Substitutions AsciiSubstitutions() {
  Substitutions table;
  for (int code = kFirstGraphicsCode; code <= 255; ++code) {
    table[code] = static_cast<std::uint8_t>(Cp437LookAlike(static_cast<std::uint8_t>(code)));
  }
  return table;
}

// Codes the text doesn't name stay spaces, and a later line for the same code wins. The first bad
// line ends the parse with its message and no table.
ParsedSubstitutions ParseSubstitutions(std::string_view text) {
  Substitutions table = BlankSubstitutions();
  int lineNo = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline uses up the text; npos + 1 would wrap to 0 and the loop would
    // never end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNo;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    std::string_view head = Trim(line);
    if (head.empty() || head.front() == '#') continue;
    std::size_t gap = head.find_first_of(" \t");
    if (gap == std::string_view::npos)
      return {std::nullopt, where + "a code without its character"};
    std::optional<int> code = Number(head.substr(0, gap));
    if (!code || *code < kFirstGraphicsCode || *code > 255) {
      return {std::nullopt, where + "\"" + std::string(head.substr(0, gap)) +
                                "\" is not a graphics code (128-255)"};
    }
    std::string_view trimmed = Trim(head.substr(gap + 1));
    std::uint8_t replacement = 0;
    // One character stands for itself, even a digit: "176 5" stores the character '5' (53), while
    // "176 05" stores code 5.
    if (trimmed.size() == 1) {
      replacement = static_cast<std::uint8_t>(trimmed[0]);
    } else if (std::optional<int> value = Number(trimmed); value && *value >= 0 && *value <= 255) {
      replacement = static_cast<std::uint8_t>(*value);
    } else {
      return {std::nullopt,
              where + "\"" + std::string(trimmed) + "\" is not one character or a code 0-255"};
    }
    table[*code] = replacement;
  }
  return {table, {}};
}
