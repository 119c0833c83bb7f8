// The terminal front end. It shows the page that the video mode selects in
// the top-left 80 x 25 cells, every code as its code page 437 glyph and every
// attribute in PC colours, sending only the cells that changed. It draws when
// the program is about to wait, and during long work at most about 30 times a
// second. It gives the terminal back on every way out: the orderly ends, the
// run-time error report, SIGTERM, SIGHUP, SIGINT and a failed assertion.
#include "platform/terminal_curses.hpp"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/cp437.hpp"
#include "platform/key_map.hpp"
#include "platform/standard_fds.hpp"
#include "platform/video_memory.hpp"

namespace {

constexpr int kKeyPollMs = 250;                // a key wait wakes this often to look for signals
constexpr long kFrameIntervalNs = 33'000'000;  // about 30 frames a second during work
constexpr int kTickStride = 64;                // look at the clock on every 64th tick only
constexpr int kHangupErrors = 50;  // this many instant read failures mean the terminal is gone

// PC colour numbers to ANSI ones: blue and red, cyan and brown swap.
constexpr short kPcToAnsi[8] = {
    COLOR_BLACK,    // 0 black
    COLOR_BLUE,     // 1 blue
    COLOR_GREEN,    // 2 green
    COLOR_CYAN,     // 3 cyan
    COLOR_RED,      // 4 red
    COLOR_MAGENTA,  // 5 magenta
    COLOR_YELLOW,   // 6 brown
    COLOR_WHITE,    // 7 light grey
};

volatile std::sig_atomic_t gSignal = 0;
bool gStarted = false;
SCREEN* gScreen = nullptr;
FILE* gTty = nullptr;
bool gStdInTty = false;
bool gSixteenColours = false;

struct Frame {
  std::array<std::uint8_t, kVideoPageBytes> Cells{};
  bool Valid = false;  // false forces a full redraw
  bool TooSmall = false;
  bool Blank = false;  // the display was off when drawn
};
Frame gFrame;
timespec gLastPresent{};
unsigned gTicks = 0;
std::uint32_t gPresentedGeneration = 0;

std::array<std::uint8_t, 4096> gStdInBuffer{};
int gStdInLength = 0;
int gStdInPos = 0;
bool gStdInEnded = false;

void OnSignal(int sig) {
  gSignal = sig;
}

void RestoreTerminal() {
  if (!gStarted) return;
  gStarted = false;
  curs_set(1);
  attrset(A_NORMAL);
  endwin();
  if (gScreen != nullptr) delscreen(gScreen);
  gScreen = nullptr;
  if (gTty != nullptr) std::fclose(gTty);
  gTty = nullptr;
}

[[noreturn]] void DieBySignal(int sig) {
  RestoreTerminal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
  std::_Exit(128 + sig);
}

// A failed assertion aborts: give the terminal back first, then let it abort.
void OnAbort(int sig) {
  RestoreTerminal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void CheckSignal() {
  if (gSignal != 0) DieBySignal(gSignal);
}

void InstallSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read must come back to look at the flag
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(sig, &action, nullptr);
  std::signal(SIGABRT, OnAbort);
  // A full disk or a file-size limit must come back as a failed write, not kill us.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

short PairFor(int fg, int bg) {
  return static_cast<short>(bg * (gSixteenColours ? 16 : 8) + fg);
}

void InitColours() {
  start_color();
  gSixteenColours = COLORS >= 16 && COLOR_PAIRS >= 129;
  int foregrounds = gSixteenColours ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      short pair = PairFor(fg, bg);
      if (pair == 0 || pair >= COLOR_PAIRS) continue;
      short ansiFg = static_cast<short>(kPcToAnsi[fg & 7] + (fg >= 8 ? 8 : 0));
      init_pair(pair, ansiFg, kPcToAnsi[bg]);
    }
  }
}

// The curses rendition of one cell: its glyph, colours and attributes.
void DrawCell(int x, int y, std::uint8_t ch, std::uint8_t attr) {
  attr_t extra = A_NORMAL;
  short pair = 0;
  bool blank = false;
  if (Video.Mode == kMonochromeMode || !has_colors()) {
    // The monochrome adapter: underline, intensity, reverse and blink only.
    if ((attr & 0x77) == 0x00) blank = true;
    if ((attr & 0x77) == 0x70) extra |= A_REVERSE;
    if ((attr & 0x07) == 0x01) extra |= A_UNDERLINE;
    if ((attr & 0x08) != 0) extra |= A_BOLD;
  } else {
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x07;
    if (!gSixteenColours) {
      if (fg >= 8) extra |= A_BOLD;
      fg &= 7;
    }
    pair = PairFor(fg, bg);
    if (pair == 0 || pair >= COLOR_PAIRS) {
      pair = 0;  // black on black: the cell shows as a blank either way
      blank = true;
    }
  }
  if ((attr & 0x80) != 0) extra |= A_BLINK;
  wchar_t glyph[2] = {blank ? L' ' : static_cast<wchar_t>(Cp437ToUnicode(ch)), L'\0'};
  cchar_t cell;
  setcchar(&cell, glyph, extra, pair, nullptr);
  mvadd_wch(y, x, &cell);
}

void DrawNotice() {
  erase();
  attrset(A_NORMAL);
  mvaddstr(0, 0, "veltrane needs a terminal of at least 80 x 25.");
  char size[64];
  std::snprintf(size, sizeof size, "This one is %d x %d: please make it larger.", COLS, LINES);
  mvaddstr(1, 0, size);
  refresh();
}

timespec Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

long ElapsedNs(const timespec& from, const timespec& to) {
  return (to.tv_sec - from.tv_sec) * 1'000'000'000L + (to.tv_nsec - from.tv_nsec);
}

// Shows the video memory: only the cells that changed since the last frame.
void PresentFrame() {
  CheckSignal();
  gLastPresent = Now();
  gPresentedGeneration = Video.Generation;
  if (LINES < 25 || COLS < 80) {
    if (!gFrame.TooSmall) DrawNotice();
    gFrame.TooSmall = true;
    gFrame.Valid = false;
    return;
  }
  if (gFrame.TooSmall) {
    gFrame.TooSmall = false;
    erase();
  }
  bool on = DisplayEnabled();
  const auto& page = ActivePage();
  if (!on) {
    if (!gFrame.Blank || !gFrame.Valid) {
      erase();
      gFrame.Blank = true;
      gFrame.Valid = true;
    }
    curs_set(0);
    refresh();
    return;
  }
  bool full = !gFrame.Valid || gFrame.Blank;
  for (std::size_t i = 0; i < page.size(); i += 2) {
    if (!full && page[i] == gFrame.Cells[i] && page[i + 1] == gFrame.Cells[i + 1]) continue;
    DrawCell(static_cast<int>(i / 2 % 80), static_cast<int>(i / 2 / 80), page[i], page[i + 1]);
  }
  gFrame.Cells = page;
  gFrame.Valid = true;
  gFrame.Blank = false;
  curs_set(1);
  move(Video.CursorRow - 1, Video.CursorColumn - 1);
  refresh();
}

// Keys typed while the program waits for redirected input, kept for the
// next key read.
class TypeAhead {
 public:
  void Put(KeyEvent key) {
    if (count_ < kCapacity) keys_[(first_ + count_++) % kCapacity] = key;
  }
  std::optional<KeyEvent> Take() {
    if (count_ == 0) return std::nullopt;
    KeyEvent key = keys_[first_];
    first_ = (first_ + 1) % kCapacity;
    --count_;
    return key;
  }

 private:
  static constexpr std::size_t kCapacity = 32;
  std::array<KeyEvent, kCapacity> keys_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};
TypeAhead gTypeAhead;

// What one piece of terminal input means: a key, or nothing (a resize, a key
// the PC has no code for, or typing while the terminal is too small to show
// what it answers). Ctrl-C ends the program, as Ctrl-Break does on the PC.
std::optional<KeyEvent> TakeTerminalInput(int kind, wint_t ch) {
  if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
    gFrame.Valid = false;
    clear();
    PresentFrame();
    return std::nullopt;
  }
  if (kind != KEY_CODE_YES && ch == 3) DieBySignal(SIGINT);
  std::optional<KeyEvent> key =
      kind == KEY_CODE_YES ? MapCursesKey(static_cast<int>(ch)) : MapTypedChar(ch);
  if (!key || gFrame.TooSmall) {
    beep();
    return std::nullopt;
  }
  return key;
}

// Takes every key the terminal holds now, without waiting.
void QueueTypeAhead() {
  wtimeout(stdscr, 0);
  wint_t ch = 0;
  for (int kind; (kind = wget_wch(stdscr, &ch)) != ERR;) {
    if (auto key = TakeTerminalInput(kind, ch)) gTypeAhead.Put(*key);
  }
  wtimeout(stdscr, kKeyPollMs);
}

}  // namespace

bool CursesPlatform::Start() {
  // Started with standard input closed, the terminal opened below would take
  // descriptor 0 and the line reads would eat its raw keys.
  OpenMissingStandardFds();
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  gStdInTty = isatty(STDIN_FILENO) != 0;
  gTty = std::fopen("/dev/tty", "r+");
  if (gTty == nullptr) {
    std::fprintf(stderr,
                 "veltrane: no terminal to run in (it needs one for its screen and keys)\n");
    return false;
  }
  const char* term = std::getenv("TERM");
  gScreen = newterm(term != nullptr && *term != '\0' ? term : "xterm", gTty, gTty);
  if (gScreen == nullptr) {
    std::fclose(gTty);
    gTty = nullptr;
    std::fprintf(stderr, "veltrane: cannot use this terminal (TERM=%s)\n",
                 term != nullptr ? term : "");
    return false;
  }
  set_term(gScreen);
  gStarted = true;
  InstallSignals();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);  // a lone Esc is a key of its own after this long
  wtimeout(stdscr, kKeyPollMs);
  if (has_colors()) InitColours();
  ResetVideo(has_colors() ? kColourTextMode : kMonochromeMode);
  gFrame = Frame{};
  clear();
  return true;
}

void CursesPlatform::Present() {
  PresentFrame();
}

void CursesPlatform::Tick() {
  if (++gTicks % kTickStride != 0) return;
  CheckSignal();
  if (Video.Generation == gPresentedGeneration) return;
  if (ElapsedNs(gLastPresent, Now()) >= kFrameIntervalNs) Present();
}

KeyEvent CursesPlatform::ReadKey() {
  Present();
  if (auto key = gTypeAhead.Take()) return *key;
  int failures = 0;
  for (;;) {
    CheckSignal();
    timespec before = Now();
    wint_t ch = 0;
    int kind = wget_wch(stdscr, &ch);
    if (kind == ERR) {
      // A timeout is normal; an instant failure again and again means the terminal went away.
      if (ElapsedNs(before, Now()) < kKeyPollMs * 500'000L && gSignal == 0) {
        if (++failures >= kHangupErrors) DieBySignal(SIGHUP);
      } else {
        failures = 0;
      }
      continue;
    }
    failures = 0;
    if (auto key = TakeTerminalInput(kind, ch)) return *key;
  }
}

void CursesPlatform::Beep() {
  beep();
}

bool CursesPlatform::StdInIsTerminal() {
  return gStdInTty;
}

int CursesPlatform::StdInReadByte() {
  if (gStdInPos >= gStdInLength) {
    if (gStdInEnded) return -1;
    Present();
    for (;;) {
      CheckSignal();
      // Wait for input and for the terminal at once: Ctrl-C, a resize or a
      // signal must not wait for a line that may never come.
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {fileno(gTty), POLLIN, 0}};
      int ready = poll(fds, 2, kKeyPollMs);
      if (ready < 0) continue;  // a signal: looked at above
      if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) DieBySignal(SIGHUP);
      QueueTypeAhead();  // keys, and a resize, which comes as a key
      if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;
      ssize_t n = read(STDIN_FILENO, gStdInBuffer.data(), gStdInBuffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        gStdInEnded = true;
        return -1;
      }
      gStdInLength = static_cast<int>(n);
      gStdInPos = 0;
      break;
    }
  }
  return gStdInBuffer[static_cast<std::size_t>(gStdInPos++)];
}

void CursesPlatform::Exit(int code, std::string_view report) {
  RestoreTerminal();
  if (!report.empty()) {
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
  }
  std::exit(code);
}
