// terminal_model_dump: runs one terminal model over a file and writes the
// screen it ends with as 4000 bytes of character and attribute (and, when
// asked, the cursor's column and row, 0-based, as two bytes), the layout
// dos_show.sh and tmux_show.py give the real terminals' screens in.
//
// Usage: terminal_model_dump dos|bbs|xterm|xtermjs FILE SCREEN_OUT [CURSOR_OUT]
//        terminal_model_dump verify FILE IMAGE ACTIVE_LINES
//   verify prints the differing cells on the DOS console, xterm, the BBS
//   terminal and xterm.js as four numbers on one line, then the verify message.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "terminal_model/screen_verify.hpp"
#include "terminal_model/terminal_runs.hpp"

namespace {

std::vector<std::uint8_t> Read(const char* name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "terminal_model_dump: cannot read %s\n", name);
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int VerifyFile(char** argv) {
  const std::vector<std::uint8_t> colour = Read(argv[2]);
  const std::vector<std::uint8_t> bytes = Read(argv[3]);
  if (bytes.size() < 4000) {
    std::fprintf(stderr, "terminal_model_dump: %s is not a screen image\n", argv[3]);
    return 1;
  }
  ScreenImage image;
  std::copy(bytes.begin(), bytes.begin() + 4000, image.begin());
  const VerifyResult result = Verify(colour, image, std::atoi(argv[4]));
  std::printf("%d %d %d %d\n%s\n", result.Dos.Differing, result.Xterm.Differing,
              result.Bbs.Differing, result.XtermJs.Differing,
              VerifyMessage("FILE.COL", result).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "verify") return VerifyFile(argv);
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr,
                 "usage: terminal_model_dump dos|bbs|xterm|xtermjs FILE SCREEN_OUT [CURSOR_OUT]\n");
    return 2;
  }
  const std::string model = argv[1];
  if (model != "dos" && model != "bbs" && model != "xterm" && model != "xtermjs") {
    std::fprintf(stderr, "terminal_model_dump: no model %s\n", argv[1]);
    return 2;
  }
  const std::vector<std::uint8_t> bytes = Read(argv[2]);
  const TerminalScreen screen = RunTerminal(model == "dos"     ? kDosConsole
                                            : model == "bbs"   ? kBbsTerminal
                                            : model == "xterm" ? kXterm
                                                               : kXtermJs,
                                            bytes);
  std::ofstream out(argv[3], std::ios::binary);
  out.write(reinterpret_cast<const char*>(screen.Cells.data()),
            static_cast<std::streamsize>(screen.Cells.size()));
  if (argc == 5) {
    std::ofstream cursor(argv[4], std::ios::binary);
    cursor.put(static_cast<char>(screen.Cursor.Column));
    cursor.put(static_cast<char>(screen.Cursor.Row));
    if (!cursor) return 1;
  }
  return out ? 0 : 1;
}
