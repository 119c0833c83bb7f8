// The real terminal: presents the emulated video memory with ncursesw and
// feeds the keyboard. Its files in this folder are the only code that knows
// about curses; this header shows none of it.
#pragma once

#include "platform/pc/platform.hpp"

struct TerminalSession;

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

 private:
  // Made at the start and kept to the process's end: a signal's handler may
  // reach it at any moment, during exit's destructors too.
  TerminalSession* session_ = nullptr;
};
