// Giving the terminal back as it was, on every way out: the end, a signal, a
// fault.
#pragma once

#include "platform/terminal/terminal_session.hpp"

/// Gives the terminal back (cursor, attributes, screen); safe in a
/// fault's handler, and nothing the second time.
void RestoreTerminal(TerminalSession& session);
