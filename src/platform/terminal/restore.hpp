// Taking the terminal's modes for the dialog and giving the terminal back as
// it was, on every way out: the end, a signal, a fault, a stop.
#pragma once

#include <string>

#include "platform/terminal/terminal_session.hpp"

/// True for the terminals of xterm's family (TERM=xterm...), which take
/// xterm's private modes.
bool TakesXtermModes(const std::string& term);

/// Asks an xterm to send Esc before a Meta key's character (mode 1036), its
/// own setting saved first, so that Alt with a letter is a key and not a
/// character with the eighth bit set.
void SetTerminalModes(TerminalSession& session);
/// Puts the modes SetTerminalModes changed back as they were saved.
void RestoreTerminalModes(TerminalSession& session);

/// Gives the terminal back (cursor, attributes, modes, screen); safe in a
/// fault's handler, and nothing the second time.
void RestoreTerminal(TerminalSession& session);
