// veltrane: converts PC text-screen images into ANSI colour files and plain
// black & white text for bulletin-board hosts. Without arguments it is the
// full-screen dialog; with any argument, the command line (no curses then).
#include "cli/command_line.hpp"
#include "dialog/main_driver.hpp"
#include "platform/terminal/curses_platform.hpp"

int main(int argc, char** argv) {
  if (argc > 1) return RunCommandLine(argc, argv);
  static CursesPlatform terminal;
  if (!terminal.Start()) return 1;
  SetPlatform(&terminal);
  RunProgram();
}
