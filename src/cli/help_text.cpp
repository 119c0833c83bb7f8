// The help text around the options, and its word wrapping line by line.
#include "cli/help_text.hpp"

#include <sstream>

namespace {

// The column a wrapped line of this line goes on at.
std::size_t ContinuationIndent(const std::string& line) {
  // An empty or all-blank line gives npos, which cannot pass for an entry and becomes an indent of
  // 0 below.
  const std::size_t indent = line.find_first_not_of(' ');
  // An option or positional: its name at column 2, its description at kHelpColumn.
  constexpr auto kColumn = static_cast<std::size_t>(kHelpColumn);
  // The size test must come first, as it guards the indexing. A name reaching into the two blanks
  // before the column fails the test, and its line continues at indent 2.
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
    // The search starts at kWidth itself, because a blank there leaves exactly kWidth characters
    // before it.
    std::size_t cut = rest.rfind(' ', kWidth);
    // A cut within the indent would leave no text before it and rest would never get shorter. The
    // first blank past the width is taken instead, so an overlong word stays whole on a line that
    // is too wide.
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
  // Lines are wrapped separately and never joined. The last one gets a newline even if the text
  // had none, and empty text gives empty output.
  for (std::string line; std::getline(lines, line);) AppendWrapped(out, line);
  return out;
}

std::string HelpDescription() {
  return "veltrane converts PC text-screen images (80x25 cells, character and attribute) into "
         "ANSI colour files (.COL) or plain black & white text (.B&W) for bulletin-board hosts. "
         "Without arguments it is a full-screen dialog.";
}

std::string HelpFooter() {
  // Adjacent literals join with nothing between them, so a piece ending in mid-sentence must carry
  // its own blank. Only the written newlines end a line, and the two blanks before an example are
  // its indent.
  return "Every output is named after its input's name up to the first dot: MY.PIC.BIN gives "
         "MY.COL, MY.B&W, MY.utf8 (--utf8), MY.png and MY.dos.png, FOO gives FOO.COL; a colour "
         "file MY.PIC.COL "
         "decodes to MY.BIN. No "
         "output replaces an input of the run or another output of the run.\n"
         "Exit status: 0 when every image converted, 1 when any failed, 2 for a mistake in the "
         "options, 3 when none failed but a colour file is not exact on the DOS console "
         "(--verify, --verify-only), 128 + the signal's number when interrupted.\n"
         "Examples:\n  veltrane --clear --up 3 WELCOME.BIN\n  veltrane --home --menu --lines 20 "
         "MENU*.BIN\n  veltrane --bw --graphics ascii -o plain/ art/\n  cat SCREEN.BIN | "
         "veltrane --clear - > SCREEN.COL\n  veltrane --clear --verify WELCOME.BIN\n  veltrane "
         "--verify-only WELCOME.COL --against WELCOME.BIN\n  veltrane --decode WELCOME.COL -o "
         "back/\n  veltrane --png WELCOME.BIN\n  veltrane --png -o - - < WELCOME.BIN > "
         "WELCOME.png\n  veltrane --png LOGO.XB\n  veltrane --report site/ --clear art/";
}
