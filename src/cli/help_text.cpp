// Word wrapping of the help text, line by line.
#include "cli/help_text.hpp"

#include <sstream>

namespace {

// The column a wrapped line of this line goes on at.
std::size_t ContinuationIndent(const std::string& line) {
  const std::size_t indent = line.find_first_not_of(' ');
  // An option or positional: its name at column 2, its description at kHelpColumn.
  constexpr auto kColumn = static_cast<std::size_t>(kHelpColumn);
  const bool entry = indent == 2 && line.size() > kColumn && line[kColumn - 1] == ' ' &&
                     line[kColumn - 2] == ' ' && line[kColumn] != ' ';
  if (entry) return kColumn;
  return indent == std::string::npos ? 0 : indent;
}

void AppendWrapped(std::string& out, const std::string& line) {
  constexpr auto kWidth = static_cast<std::size_t>(kHelpWidth);
  const std::size_t indent = ContinuationIndent(line);
  std::string rest = line;
  while (rest.size() > kWidth) {
    std::size_t cut = rest.rfind(' ', kWidth);
    if (cut == std::string::npos || cut <= indent) cut = rest.find(' ', kWidth);
    if (cut == std::string::npos) break;
    out.append(rest, 0, rest.find_last_not_of(' ', cut) + 1);
    out += '\n';
    const std::size_t next = rest.find_first_not_of(' ', cut);
    rest = std::string(indent, ' ') + (next == std::string::npos ? "" : rest.substr(next));
  }
  out += rest;
  out += '\n';
}

}  // namespace

std::string WrapHelp(const std::string& text) {
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) AppendWrapped(out, line);
  return out;
}
