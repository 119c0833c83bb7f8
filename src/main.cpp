// veltrane: converts PC text-screen images into ANSI colour files and plain
// black & white text for bulletin-board hosts. Takes no arguments.
#include "dialog/main_driver.hpp"
#include "platform/terminal_curses.hpp"

int main() {
  static CursesPlatform terminal;
  if (!terminal.Start()) return 1;
  SetPlatform(&terminal);
  RunProgram();
}
