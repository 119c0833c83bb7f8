// The real terminal: presents the emulated video memory with ncursesw and
// feeds the keyboard. The only code that knows about curses.
#pragma once

#include "platform/platform.hpp"

class CursesPlatform : public Platform {
 public:
  /// Takes the terminal over; false (with a message on standard error) when there is none.
  bool Start();

  KeyEvent ReadKey() override;
  void Tick() override;
  void Present() override;
  void Beep() override;
  bool StdInIsTerminal() override;
  int StdInReadByte() override;
  [[noreturn]] void Exit(int code, std::string_view report) override;
};
