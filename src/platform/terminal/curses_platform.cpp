// The terminal front end as the program's platform. It shows the page that
// the video mode selects in the top-left 80 x 25 cells, every code as its
// code page 437 glyph (or, in a locale that is not UTF-8, the terminal's
// line-drawing set, the locale's own characters and ASCII look-alikes) and
// every attribute in PC colours, sending only the cells that changed. It
// draws when the program is about to wait, and during long work about 30
// times a second.
//
// Keys are read from the terminal directly and decoded (key_decoder), so
// that every key the terminal sends is one key. Waits block in poll until a
// key, a byte of redirected input or a signal arrives (signals.cpp).
#include "platform/terminal/curses_platform.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/standard_fds.hpp"
#include "platform/pc/video_memory.hpp"
#include "platform/terminal/input.hpp"
#include "platform/terminal/monotonic_clock.hpp"
#include "platform/terminal/output.hpp"
#include "platform/terminal/restore.hpp"
#include "platform/terminal/signals.hpp"
#include "platform/terminal/terminal_choice.hpp"

namespace {

constexpr long kFrameIntervalNs = 30'000'000;  // a frame at least every 33 ms during work

// Opens the controlling terminal and a curses screen on it.
bool OpenTerminal(TerminalSession& session) {
  session.Tty = std::fopen("/dev/tty", "r+e");
  if (session.Tty == nullptr) {
    std::fprintf(stderr,
                 "veltrane: no terminal to run in (it needs one for its screen and keys)\n");
    return false;
  }
  session.TtyFd = fileno(session.Tty);
  const char* term = std::getenv("TERM");
  std::string chosen;
  if (ChooseTerminal(term != nullptr && *term != '\0' ? term : "xterm", session.TtyFd, chosen)) {
    session.Screen = newterm(chosen.c_str(), session.Tty, session.Tty);
    if (session.Screen != nullptr) {
      set_term(session.Screen);
      session.Started = true;
      session.XtermModes = TakesXtermModes(chosen);
      return true;
    }
    std::fprintf(stderr, "veltrane: cannot use this terminal (TERM=%s)\n", chosen.c_str());
  }
  std::fclose(session.Tty);
  session.Tty = nullptr;
  return false;
}

}  // namespace

bool CursesPlatform::Start() {
  // Started with standard input closed, the terminal opened below would take
  // descriptor 0 and the line reads would eat its raw keys.
  OpenMissingStandardFds();
  if (session_ == nullptr) session_ = new TerminalSession();
  TerminalSession& session = *session_;
  ResetTerminalSession(session);
  bool utf8 = UseEnvironmentLocale();
  session.Decoder = KeyDecoder(utf8 ? InputCharset::Utf8 : InputCharset::Latin1);
  session.StdInTty = isatty(STDIN_FILENO) != 0;
  if (!OpenTerminal(session)) return false;
  if (pipe2(session.WakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    RestoreTerminal(session);
    std::fprintf(stderr, "veltrane: %s\n", std::strerror(errno));
    return false;
  }
  InstallSignals(session);
  SetTerminalModes(session);
  raw();
  noecho();
  nonl();
  typeahead(-1);  // the keys are read here, not by curses: never hold a frame back for them
  session.Colours = InitColours();
  session.Glyphs = MakeGlyphTable(utf8);
  ResetVideo(session.Colours != TerminalColours::None ? kColourTextMode : kMonochromeMode);
  session.Frame = ShownFrame{};
  clear();
  return true;
}

void CursesPlatform::Present() {
  PresentFrame(*session_);
}

// During long work: signals are acted on at once; about 30 times a second
// the keys typed meanwhile are taken (Ctrl-C among them) and the screen is
// brought up to date.
void CursesPlatform::Tick() {
  ActOnSignals(*session_);
  if (ElapsedNs(session_->LastService, Now()) < kFrameIntervalNs) return;
  session_->LastService = Now();
  WaitForInput(*session_, false, 0);
  if (Video.Generation != session_->PresentedGeneration) PresentFrame(*session_);
}

KeyEvent CursesPlatform::ReadKey() {
  Present();
  for (;;) {
    ActOnSignals(*session_);
    if (auto key = TakeKey(*session_)) return *key;
    WaitForInput(*session_, false, -1);
  }
}

void CursesPlatform::Beep() {
  beep();
}

bool CursesPlatform::StdInIsTerminal() {
  return session_->StdInTty;
}

int CursesPlatform::StdInReadByte() {
  return ReadStdInByte(*session_);
}

void CursesPlatform::Exit(int code, std::string_view report) {
  RestoreTerminal(*session_);
  if (!report.empty()) {
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
  }
  std::exit(code);
}
