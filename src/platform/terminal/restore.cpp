// The terminal given back, on every way out.
#include "platform/terminal/restore.hpp"

void RestoreTerminal(TerminalSession& session) {
  if (!session.Started) return;
  session.Started = false;
  curs_set(1);
  attrset(A_NORMAL);
  endwin();
  if (session.Screen != nullptr) delscreen(session.Screen);
  session.Screen = nullptr;
  if (session.Tty != nullptr) std::fclose(session.Tty);
  session.Tty = nullptr;
}
