// The size notice's text, wrapped to the terminal's width.
#include "platform/terminal/size_notice.hpp"

std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> rows;
  // A width of zero or less counts as 1: with a limit of 0 the cutting loop below would remove
  // nothing and never end.
  const auto limit = static_cast<std::size_t>(width > 0 ? width : 1);
  std::string row;
  while (!text.empty()) {
    std::size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    if (word.empty()) continue;
    // The 1 is the blank between the words: "one" and "two" need 3 + 1 + 3 = 7 and still share a
    // row of width 7.
    if (!row.empty() && row.size() + 1 + word.size() > limit) {
      rows.push_back(row);
      row.clear();
    }
    // What is left after the cuts is 1 to limit characters long and starts a row that later words
    // may join: "abcdefgh" at width 4 gives the row "abcd" and leaves "efgh".
    while (word.size() > limit) {  // no blank to break at: cut it
      if (!row.empty()) rows.push_back(row);
      row.clear();
      rows.emplace_back(word.substr(0, limit));
      word.remove_prefix(limit);
    }
    if (!row.empty()) row += ' ';
    row += word;
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

std::vector<std::string> SizeNotice(int columns, int rows) {
  std::vector<std::string> notice =
      WrapWords("veltrane needs a terminal of at least 80 x 25.", columns);
  const std::string size = "This one is " + std::to_string(columns) + " x " + std::to_string(rows) +
                           ": please make it larger, or press Ctrl-C to leave.";
  // Wrapped apart from the first sentence, so the size starts a row of its own even where both
  // would fit on one.
  for (std::string& row : WrapWords(size, columns)) notice.push_back(std::move(row));
  return notice;
}
