// Everything the terminal front end holds while the dialog runs, in one
// object with one reset: what the signal handlers noted, the terminal and
// how it shows the PC, what it shows now, and the keys and redirected input
// not read yet. The front end's files each act on their part of it.
#pragma once

#include <curses.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>

#include "platform/pc/key_decoder.hpp"
#include "platform/terminal/colours.hpp"
#include "platform/terminal/frame_diff.hpp"
#include "platform/terminal/glyph_table.hpp"

struct TerminalSession {
  // Noted by the signal handlers, acted on at the next wait, write or frame.
  volatile std::sig_atomic_t FatalSignal = 0;
  volatile std::sig_atomic_t SuspendPending = 0;
  volatile std::sig_atomic_t ResizePending = 0;
  int WakePipe[2] = {-1, -1};  // a handler's byte here wakes the wait
  // The fault signals' handlers before ours, which the fault goes on to.
  std::array<struct sigaction, _NSIG> FaultActions{};

  // The terminal and how it shows the PC.
  bool Started = false;
  SCREEN* Screen = nullptr;
  FILE* Tty = nullptr;
  int TtyFd = -1;
  bool XtermModes = false;  // xterm's Meta mode was saved and set, to restore
  TerminalColours Colours = TerminalColours::None;
  GlyphTable Glyphs{};

  // What the terminal shows, and when it was last brought up to date.
  ShownFrame Frame;
  timespec LastService{};
  std::uint32_t PresentedGeneration = 0;

  // Keys decoded and not read yet; redirected standard input read ahead.
  KeyDecoder Decoder;
  std::deque<KeyEvent> Keys;
  bool StdInTty = false;
  std::array<std::uint8_t, 4096> StdInBuffer{};
  int StdInLength = 0;
  int StdInPos = 0;
  bool StdInEnded = false;
};

/// Puts the session back to its start: no terminal, nothing noted or read.
inline void ResetTerminalSession(TerminalSession& session) {
  session = TerminalSession();
}
