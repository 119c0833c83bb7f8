// The terminal front end. It shows the page that the video mode selects in
// the top-left 80 x 25 cells, every code as its code page 437 glyph (or, in a
// locale that is not UTF-8, the terminal's line-drawing set, the locale's own
// characters and ASCII look-alikes) and every attribute in PC colours,
// sending only the cells that changed. It draws when the program is about to
// wait, and during long work about 30 times a second.
//
// Keys are read from the terminal directly and decoded here (key_decoder),
// so that every key the terminal sends is one key. Waits block in poll until
// a key, a byte of redirected input or a signal arrives; signal handlers only
// note the signal and write to a pipe that wakes the wait. Every signal whose
// default is to end the program gives the terminal back first and then ends
// it with that signal.
#include "platform/terminal/terminal_curses.hpp"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <deque>
#include <string>

#include "platform/cell_look.hpp"
#include "platform/cp437.hpp"
#include "platform/key_decoder.hpp"
#include "platform/pc_colours.hpp"
#include "platform/standard_fds.hpp"
#include "platform/vga_palette.hpp"
#include "platform/video_memory.hpp"

namespace {

constexpr long kFrameIntervalNs = 30'000'000;  // a frame at least every 33 ms during work
constexpr std::size_t kTypeAheadKeys = 32;

// How the PC's colours reach the terminal.
enum class Colours {
  None,
  Eight,    // the terminal's 8 colours, bright ones bold
  Sixteen,  // the terminal's 16 colours
  Palette,  // the nearest of 256 palette entries to the VGA colours
  Direct,   // the VGA colours' exact RGB values
};

// Noted by the signal handlers, acted on by CheckSignals.
volatile std::sig_atomic_t gFatalSignal = 0;
volatile std::sig_atomic_t gSuspendPending = 0;
volatile std::sig_atomic_t gResizePending = 0;
int gWakePipe[2] = {-1, -1};

bool gStarted = false;
SCREEN* gScreen = nullptr;
FILE* gTty = nullptr;
int gTtyFd = -1;
bool gStdInTty = false;
Colours gColours = Colours::None;

// One code page 437 code as this terminal shows it: a line-drawing
// character of the terminal's alternate set, or a character of the locale.
struct Glyph {
  chtype Acs = 0;
  wchar_t Wide = L' ';
};
std::array<Glyph, 256> gGlyphs{};

struct Frame {
  std::array<std::uint8_t, kVideoPageBytes> Cells{};
  bool Valid = false;  // false forces a full redraw
  bool TooSmall = false;
  bool Blank = false;  // the display was off when drawn
};
Frame gFrame;
timespec gLastService{};
std::uint32_t gPresentedGeneration = 0;

KeyDecoder gDecoder;
std::deque<KeyEvent> gKeys;  // decoded keys not read yet

std::array<std::uint8_t, 4096> gStdInBuffer{};
int gStdInLength = 0;
int gStdInPos = 0;
bool gStdInEnded = false;

// ---- Signals ----

// Signals whose default ends the program, taken when they come and acted on
// at the next wait, write or frame.
constexpr int kEndingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,  SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
// Signals of a fault in the program itself: the terminal is given back in the
// handler, then the fault goes on to whoever handled it before (the default,
// or a sanitizer's report).
constexpr int kFaultSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};
struct sigaction gFaultActions[_NSIG];

void OnSignal(int sig) {
  int saved = errno;
  if (sig == SIGWINCH) {
    gResizePending = 1;
  } else if (sig == SIGTSTP) {
    gSuspendPending = 1;
  } else if (gFatalSignal == 0) {
    gFatalSignal = sig;
  }
  char byte = 0;
  [[maybe_unused]] ssize_t n = write(gWakePipe[1], &byte, 1);
  errno = saved;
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

void OnFault(int sig) {
  RestoreTerminal();
  sigaction(sig, &gFaultActions[sig], nullptr);
  std::raise(sig);  // delivered to the earlier handler as this one returns
}

[[noreturn]] void DieBySignal(int sig) {
  RestoreTerminal();
  std::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(sig);
  std::_Exit(128 + sig);
}

void Catch(int sig, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked write comes back to look at the flag
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;  // nohup and the like: keep it so
  sigaction(sig, &action, nullptr);
  if (previous != nullptr) *previous = old;
}

void InstallSignals() {
  for (int sig : kEndingSignals) Catch(sig, OnSignal, nullptr);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Catch(sig, OnSignal, nullptr);
  for (int sig : kFaultSignals) Catch(sig, OnFault, &gFaultActions[sig]);
  Catch(SIGTSTP, OnSignal, nullptr);
  Catch(SIGWINCH, OnSignal, nullptr);
  // A full disk or a file-size limit must come back as a failed write, not kill us.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

void PresentFrame();

// SIGTSTP (from another process: in raw mode Ctrl-Z is a key): the terminal
// is given back while the program is stopped. Without job control (an
// orphaned process group) the stop does not happen and the program goes on.
void Suspend() {
  gSuspendPending = 0;
  endwin();
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
  Catch(SIGTSTP, OnSignal, nullptr);
  gResizePending = 1;  // the terminal may have changed meanwhile
}

void Resize() {
  gResizePending = 0;
  winsize size{};
  if (ioctl(gTtyFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  gFrame.Valid = false;
  clear();
  PresentFrame();
}

void CheckSignals() {
  if (gFatalSignal != 0) DieBySignal(gFatalSignal);
  if (gSuspendPending != 0) Suspend();
  if (gResizePending != 0) Resize();
}

void DrainWakePipe() {
  char bytes[64];
  while (read(gWakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

// ---- Output ----

short PairFor(int fg, int bg) {
  // 8-colour terminals often have only 64 pairs: pair 0 is black on black there.
  if (gColours == Colours::Eight) return static_cast<short>(bg * 8 + fg);
  return static_cast<short>(1 + bg * 16 + fg);
}

int ColourNumber(int pc) {
  switch (gColours) {
    case Colours::Eight:
      return kAnsiColourOf[pc & 7];
    case Colours::Sixteen:
      return kAnsiColourOf[pc & 7] + (pc >= 8 ? 8 : 0);
    case Colours::Palette:
      return NearestPaletteEntry(pc);
    case Colours::Direct:
      return static_cast<int>(VgaRgb(pc));
    case Colours::None:
      break;
  }
  return 0;
}

void InitColours() {
  if (!has_colors()) return;
  start_color();
  if (COLORS >= 0x1000000 && COLOR_PAIRS >= 129) {
    gColours = Colours::Direct;
  } else if (COLORS >= 256 && COLOR_PAIRS >= 129) {
    gColours = Colours::Palette;
  } else if (COLORS >= 16 && COLOR_PAIRS >= 129) {
    gColours = Colours::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    gColours = Colours::Eight;
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  } else {
    return;
  }
  int foregrounds = gColours == Colours::Eight ? 8 : 16;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      short pair = PairFor(fg, bg);
      if (pair != 0) init_extended_pair(pair, ColourNumber(fg), ColourNumber(bg));
    }
  }
  // Erased cells black; at 8 colours pair 0 is black already, and a background
  // pair there would be given to the cells drawn with pair 0.
  if (gColours != Colours::Eight) bkgdset(' ' | COLOR_PAIR(PairFor(7, 0)));
}

// The terminal's line-drawing character for a glyph, if it has that glyph.
chtype AcsFor(char32_t ch) {
  switch (ch) {
    case U'─':
    case U'═':
      return ACS_HLINE;
    case U'│':
    case U'║':
      return ACS_VLINE;
    case U'┌':
    case U'╔':
    case U'╒':
    case U'╓':
      return ACS_ULCORNER;
    case U'┐':
    case U'╗':
    case U'╕':
    case U'╖':
      return ACS_URCORNER;
    case U'└':
    case U'╚':
    case U'╘':
    case U'╙':
      return ACS_LLCORNER;
    case U'┘':
    case U'╝':
    case U'╛':
    case U'╜':
      return ACS_LRCORNER;
    case U'├':
    case U'╠':
    case U'╞':
    case U'╟':
      return ACS_LTEE;
    case U'┤':
    case U'╣':
    case U'╡':
    case U'╢':
      return ACS_RTEE;
    case U'┬':
    case U'╦':
    case U'╤':
    case U'╥':
      return ACS_TTEE;
    case U'┴':
    case U'╩':
    case U'╧':
    case U'╨':
      return ACS_BTEE;
    case U'┼':
    case U'╬':
    case U'╪':
    case U'╫':
      return ACS_PLUS;
    case U'░':
    case U'▒':
    case U'▓':
      return ACS_CKBOARD;
    case U'█':
      return ACS_BLOCK;
    case U'°':
      return ACS_DEGREE;
    case U'±':
      return ACS_PLMINUS;
    case U'·':
    case U'∙':
      return ACS_BULLET;
    case U'≤':
      return ACS_LEQUAL;
    case U'≥':
      return ACS_GEQUAL;
    case U'π':
      return ACS_PI;
    case U'♦':
      return ACS_DIAMOND;
    case U'▲':
    case U'↑':
      return ACS_UARROW;
    case U'▼':
    case U'↓':
      return ACS_DARROW;
    case U'►':
    case U'→':
      return ACS_RARROW;
    case U'◄':
    case U'←':
      return ACS_LARROW;
    default:
      return 0;
  }
}

// True when the locale writes the character as one byte that no terminal
// takes for a control (so not 80h-9Fh).
bool LocaleHasSafeByte(char32_t ch) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state);
  return length == 1 && static_cast<unsigned char>(bytes[0]) >= 0xA0;
}

void InitGlyphs(bool utf8) {
  for (int code = 0; code < 256; ++code) {
    auto byte = static_cast<std::uint8_t>(code);
    char32_t ch = Cp437ToUnicode(byte);
    Glyph& glyph = gGlyphs[byte];
    glyph = Glyph{};
    if (utf8 || ch < 0x7F) {
      glyph.Wide = static_cast<wchar_t>(ch);
      continue;
    }
    chtype acs = AcsFor(ch);
    chtype sent = acs & A_CHARTEXT;
    if (acs != 0 && (sent < 0x80 || sent >= 0xA0)) {
      glyph.Acs = acs;
    } else if (LocaleHasSafeByte(ch)) {
      glyph.Wide = static_cast<wchar_t>(ch);
    } else {
      glyph.Wide = static_cast<wchar_t>(Cp437LookAlike(byte));
    }
  }
}

// The curses rendition of one cell: its glyph, colours and attributes.
void DrawCell(int x, int y, std::uint8_t ch, std::uint8_t attr) {
  ColourDepth depth = ColourDepth::Sixteen;
  if (Video.Mode == kMonochromeMode || gColours == Colours::None) {
    depth = ColourDepth::Monochrome;
  } else if (gColours == Colours::Eight) {
    depth = ColourDepth::Eight;
  }
  CellLook look = LookOfCell(ch, attr, depth);
  attr_t extra = A_NORMAL;
  if (look.Bold) extra |= A_BOLD;
  if (look.Blink) extra |= A_BLINK;
  if (look.Underline) extra |= A_UNDERLINE;
  if (look.Reverse) extra |= A_REVERSE;
  short pair = gColours == Colours::None ? 0 : PairFor(look.Foreground, look.Background);
  const Glyph& glyph = gGlyphs[look.Glyph == Cp437ToUnicode(ch) ? ch : ' '];
  if (glyph.Acs != 0) {
    mvaddch(y, x, glyph.Acs | extra | static_cast<chtype>(COLOR_PAIR(pair)));
    return;
  }
  wchar_t text[2] = {glyph.Wide, L'\0'};
  cchar_t cell;
  setcchar(&cell, text, extra, pair, nullptr);
  mvadd_wch(y, x, &cell);
}

void DrawNotice() {
  erase();
  attrset(gColours == Colours::None ? A_NORMAL : COLOR_PAIR(PairFor(7, 0)));
  mvaddstr(0, 0, "veltrane needs a terminal of at least 80 x 25.");
  char size[64];
  std::snprintf(size, sizeof size, "This one is %d x %d: please make it larger.", COLS, LINES);
  mvaddstr(1, 0, size);
  attrset(A_NORMAL);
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

long NowMs() {
  timespec t = Now();
  return t.tv_sec * 1000L + t.tv_nsec / 1'000'000L;
}

// Shows the video memory: only the cells that changed since the last frame.
void PresentFrame() {
  CheckSignals();
  gLastService = Now();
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

// ---- Input ----

// Moves the decoded keys into the type-ahead. Ctrl-C ends the program, as
// Ctrl-Break does on the PC; keys typed while the terminal is too small to
// show what they would answer are dropped.
void TakeDecodedKeys() {
  gDecoder.Expire(NowMs());
  while (auto key = gDecoder.Take()) {
    if (*key == KeyEvent{3, false}) DieBySignal(SIGINT);
    if (gFrame.TooSmall || gKeys.size() >= kTypeAheadKeys) continue;
    gKeys.push_back(*key);
  }
}

// Reads what the terminal has sent. Its end, or an error, means it is gone.
void ReadTerminal() {
  char bytes[256];
  ssize_t n = read(gTtyFd, bytes, sizeof bytes);
  if (n > 0) {
    gDecoder.Feed(std::string_view(bytes, static_cast<std::size_t>(n)), NowMs());
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;  // a signal, not a failure
  DieBySignal(SIGHUP);
}

// Sleeps until the terminal sends something, a signal comes, an escape
// sequence's time is up or (with stdIn) redirected input is ready. True when
// standard input is ready to read.
bool WaitForInput(bool stdIn, int timeoutMs) {
  pollfd fds[3] = {{gTtyFd, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  long expiry = gDecoder.MsUntilExpiry(NowMs());
  if (expiry >= 0 && (timeoutMs < 0 || expiry < timeoutMs)) timeoutMs = static_cast<int>(expiry);
  int ready = poll(fds, stdIn ? 3 : 2, timeoutMs);
  if (ready > 0) {
    if ((fds[1].revents & POLLIN) != 0) DrainWakePipe();
    if ((fds[0].revents & POLLIN) != 0) {
      ReadTerminal();
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      DieBySignal(SIGHUP);
    }
  }
  TakeDecodedKeys();
  return stdIn && ready > 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// ---- Starting ----

bool CanPlaceCursor() {
  char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<char*>(-1);
}

bool WantsDirectColour() {
  const char* colourTerm = std::getenv("COLORTERM");
  return colourTerm != nullptr &&
         (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0);
}

// Checks the terminal's description; false (with a message) when the program cannot run on it.
// Where the terminal says it takes direct colour (COLORTERM) but its description does not,
// the family's "-direct" description is used, if there is one.
bool ChooseTerminal(const char* term, std::string& chosen) {
  int error = 0;
  if (setupterm(term, gTtyFd, &error) != OK) {
    std::fprintf(stderr, "veltrane: cannot use this terminal (TERM=%s)\n", term);
    return false;
  }
  bool addressable = CanPlaceCursor();
  int colours = tigetnum("colors");
  del_curterm(cur_term);
  if (!addressable) {
    std::fprintf(
        stderr, "veltrane: cannot use this terminal (TERM=%s): it cannot place the cursor\n", term);
    return false;
  }
  chosen = term;
  if (WantsDirectColour() && colours >= 256 && colours < 0x1000000) {
    std::string family = chosen.substr(0, chosen.find('-'));
    std::string direct = family + "-direct";
    if (setupterm(direct.c_str(), gTtyFd, &error) == OK) {
      del_curterm(cur_term);
      chosen = direct;
    }
  }
  return true;
}

}  // namespace

bool CursesPlatform::Start() {
  // Started with standard input closed, the terminal opened below would take
  // descriptor 0 and the line reads would eat its raw keys.
  OpenMissingStandardFds();
  std::setlocale(LC_ALL, "");
  bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  gDecoder = KeyDecoder(utf8 ? InputCharset::Utf8 : InputCharset::Latin1);
  gStdInTty = isatty(STDIN_FILENO) != 0;
  gTty = std::fopen("/dev/tty", "r+e");
  if (gTty == nullptr) {
    std::fprintf(stderr,
                 "veltrane: no terminal to run in (it needs one for its screen and keys)\n");
    return false;
  }
  gTtyFd = fileno(gTty);
  const char* term = std::getenv("TERM");
  std::string chosen;
  if (!ChooseTerminal(term != nullptr && *term != '\0' ? term : "xterm", chosen)) {
    std::fclose(gTty);
    gTty = nullptr;
    return false;
  }
  gScreen = newterm(chosen.c_str(), gTty, gTty);
  if (gScreen == nullptr) {
    std::fclose(gTty);
    gTty = nullptr;
    std::fprintf(stderr, "veltrane: cannot use this terminal (TERM=%s)\n", chosen.c_str());
    return false;
  }
  set_term(gScreen);
  gStarted = true;
  if (pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    RestoreTerminal();
    std::fprintf(stderr, "veltrane: %s\n", std::strerror(errno));
    return false;
  }
  InstallSignals();
  raw();
  noecho();
  nonl();
  typeahead(-1);  // the keys are read here, not by curses: never hold a frame back for them
  InitColours();
  InitGlyphs(utf8);
  ResetVideo(gColours != Colours::None ? kColourTextMode : kMonochromeMode);
  gFrame = Frame{};
  clear();
  return true;
}

void CursesPlatform::Present() {
  PresentFrame();
}

// During long work: signals are acted on at once; about 30 times a second
// the keys typed meanwhile are taken (Ctrl-C among them) and the screen is
// brought up to date.
void CursesPlatform::Tick() {
  CheckSignals();
  if (ElapsedNs(gLastService, Now()) < kFrameIntervalNs) return;
  gLastService = Now();
  WaitForInput(false, 0);
  if (Video.Generation != gPresentedGeneration) PresentFrame();
}

KeyEvent CursesPlatform::ReadKey() {
  Present();
  for (;;) {
    CheckSignals();
    if (!gKeys.empty()) {
      KeyEvent key = gKeys.front();
      gKeys.pop_front();
      return key;
    }
    WaitForInput(false, -1);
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
      CheckSignals();
      // Wait for input and for the terminal at once: Ctrl-C, a resize or a
      // signal must not wait for a line that may never come.
      if (!WaitForInput(true, -1)) continue;
      ssize_t n = read(STDIN_FILENO, gStdInBuffer.data(), gStdInBuffer.size());
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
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
