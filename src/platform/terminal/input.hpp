// The terminal's input: its bytes read as they come and decoded into keys
// (key_decoder), the waits for a key or for redirected standard input, which
// signals and the decoder's timeout cut short.
#pragma once

#include <optional>

#include "platform/terminal/terminal_session.hpp"

/// Sleeps until the terminal sends something, a signal comes, an escape
/// sequence's time is up, or (with stdIn) redirected input is ready; at most
/// timeoutMs (-1: no limit). True when standard input is ready to read.
bool WaitForInput(TerminalSession& session, bool stdIn, int timeoutMs);

/// The oldest key typed and not read yet.
std::optional<KeyEvent> TakeKey(TerminalSession& session);

/// The next byte of redirected standard input, or -1 at its end. Before a
/// wait the screen is brought up to date; the wait keeps the terminal's keys
/// and the signals in view.
int ReadStdInByte(TerminalSession& session);
