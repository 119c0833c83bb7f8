// Interrupts as a noted number. The handlers are installed without
// SA_RESTART, so a read from a silent standard input ends at once.
#include "platform/host/host_signals.hpp"

#include <pthread.h>

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t noted = 0;

extern "C" void Note(int signal) {
  noted = signal;
}

}  // namespace

void HostWatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // A closed pipe and a file-size limit fail the write that meets them
  // (EPIPE, EFBIG) rather than end the program.
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void HostLeaveInterruptsToOthers() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int HostInterruptSignal() {
  return noted;
}

void HostForgetInterrupt() {
  noted = 0;
}
