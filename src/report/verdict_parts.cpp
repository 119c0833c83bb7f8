// The verify line split at its top-level "; " (the causes in parentheses
// have their own), each part looked at for the terminal's name.
#include "report/verdict_parts.hpp"

std::string TerminalVerdict(std::string_view verdicts, std::string_view terminal) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= verdicts.size(); ++at) {
    const bool end = at == verdicts.size();
    if (!end && verdicts[at] == '(') ++depth;
    if (!end && verdicts[at] == ')' && depth > 0) --depth;
    if (!end && (depth > 0 || verdicts.substr(at, 2) != "; ")) continue;
    const std::string_view part = verdicts.substr(start, at - start);
    if (part.size() > terminal.size() + 2 && part.starts_with(terminal) &&
        part.substr(terminal.size(), 2) == ": ")
      return std::string(part.substr(terminal.size() + 2));
    start = at + 2;
  }
  return "exact";
}
