// The terminal's output: the video page drawn in the top-left 80 x 25 cells,
// only the cells that changed, or the size notice while it is too small.
#pragma once

#include "platform/terminal/terminal_session.hpp"

/// Brings the terminal up to date with the video memory.
void PresentFrame(TerminalSession& session);
/// Takes the terminal's new size and redraws everything.
void Resize(TerminalSession& session);
/// Acts on what the signal handlers noted: ends, stops, or redraws for a new size.
void ActOnSignals(TerminalSession& session);
