// The terminal's modes set for the dialog and put back, and the terminal
// given back. Mode sequences go to the terminal's descriptor directly: they
// are sent outside curses's own output, from a signal's handler too.
#include "platform/terminal/restore.hpp"

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace {

// xterm's "save private mode", "set", and "restore private mode" for
// mode 1036 (metaSendsEscape). Terminals that do not know them (tmux, the
// Linux console) pass them over.
constexpr std::string_view kSaveAndSetMeta = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view kRestoreMeta = "\x1b[?1036r";

void Send(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone: nothing left to restore
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

bool TakesXtermModes(const std::string& term) {
  return term.rfind("xterm", 0) == 0;
}

void SetTerminalModes(TerminalSession& session) {
  if (!session.XtermModes) return;
  Send(session.TtyFd, kSaveAndSetMeta);
}

void RestoreTerminalModes(TerminalSession& session) {
  if (!session.XtermModes) return;
  Send(session.TtyFd, kRestoreMeta);
}

void RestoreTerminal(TerminalSession& session) {
  if (!session.Started) return;
  session.Started = false;
  curs_set(1);
  attrset(A_NORMAL);
  endwin();
  RestoreTerminalModes(session);
  if (session.Screen != nullptr) delscreen(session.Screen);
  session.Screen = nullptr;
  if (session.Tty != nullptr) std::fclose(session.Tty);
  session.Tty = nullptr;
}
