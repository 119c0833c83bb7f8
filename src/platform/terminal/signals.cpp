// The signal handlers and the acting on what they noted: ending, stopping
// (SIGTSTP), and a new size (SIGWINCH).
#include "platform/terminal/signals.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/pc/dos_files.hpp"
#include "platform/terminal/restore.hpp"

namespace {

// The session the handlers note signals in: a handler has no other way to
// reach it.
TerminalSession* gNoted = nullptr;

// Signals whose default ends the program, taken when they come and acted on
// at the next wait, write or frame.
constexpr int kEndingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,  SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
// Signals of a fault in the program itself: the terminal is given back in the
// handler, then the fault goes on to whoever handled it before (the default,
// or a sanitizer's report).
constexpr int kFaultSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

void OnSignal(int sig) {
  int saved = errno;
  if (sig == SIGWINCH) {
    gNoted->ResizePending = 1;
  } else if (sig == SIGTSTP) {
    gNoted->SuspendPending = 1;
  } else if (gNoted->FatalSignal == 0) {
    gNoted->FatalSignal = sig;
  }
  char byte = 0;
  [[maybe_unused]] ssize_t n = write(gNoted->WakePipe[1], &byte, 1);
  errno = saved;
}

void OnFault(int sig) {
  RestoreTerminal(*gNoted);
  DosDropUnfinishedOutput();
  sigaction(sig, &gNoted->FaultActions[static_cast<std::size_t>(sig)], nullptr);
  std::raise(sig);  // delivered to the earlier handler as this one returns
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

// SIGTSTP (from another process: in raw mode Ctrl-Z is a key): the terminal
// is given back while the program is stopped. Without job control (an
// orphaned process group) the stop does not happen and the program goes on.
void Suspend(TerminalSession& session) {
  session.SuspendPending = 0;
  endwin();
  RestoreTerminalModes(session);
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
  Catch(SIGTSTP, OnSignal, nullptr);
  SetTerminalModes(session);
  session.ResizePending = 1;  // the terminal may have changed meanwhile
}

}  // namespace

void InstallSignals(TerminalSession& session) {
  gNoted = &session;
  for (int sig : kEndingSignals) Catch(sig, OnSignal, nullptr);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Catch(sig, OnSignal, nullptr);
  for (int sig : kFaultSignals) {
    Catch(sig, OnFault, &session.FaultActions[static_cast<std::size_t>(sig)]);
  }
  Catch(SIGTSTP, OnSignal, nullptr);
  Catch(SIGWINCH, OnSignal, nullptr);
  // A full disk or a file-size limit must come back as a failed write, not kill us.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

void ActOnEndOrStop(TerminalSession& session) {
  if (session.FatalSignal != 0) DieBySignal(session, session.FatalSignal);
  if (session.SuspendPending != 0) Suspend(session);
}

void DrainWakePipe(TerminalSession& session) {
  char bytes[64];
  while (read(session.WakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

[[noreturn]] void DieBySignal(TerminalSession& session, int sig) {
  RestoreTerminal(session);
  DosDropUnfinishedOutput();
  std::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(sig);
  std::_Exit(128 + sig);
}
