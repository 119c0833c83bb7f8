// Signals while the dialog runs: handlers that only note the signal and wake
// the wait, and the acting on what they noted at the next wait, write or
// frame. Every signal whose default ends the program gives the terminal back
// first and then ends it with that signal.
#pragma once

#include "platform/terminal/terminal_session.hpp"

/// Catches the signals for this session (its wake pipe open).
void InstallSignals(TerminalSession& session);
/// Acts on the ending and stopping signals the handlers noted; a new size
/// is left noted for the output to redraw (output.hpp's ActOnSignals).
void ActOnEndOrStop(TerminalSession& session);
/// Empties the wake pipe once the wait it woke has seen it.
void DrainWakePipe(TerminalSession& session);
/// Gives the terminal back and ends the program with the signal.
[[noreturn]] void DieBySignal(TerminalSession& session, int sig);
