// Reading the terminal into the key decoder, the type-ahead of decoded keys,
// and redirected standard input read alongside.
#include "platform/terminal/input.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

#include "platform/terminal/monotonic_clock.hpp"
#include "platform/terminal/output.hpp"
#include "platform/terminal/signals.hpp"

namespace {

// Room for a whole typed line (the line editor's 127 characters and Enter):
// a pasted line longer than this keeps its start, and no piece of it that
// comes later, once there is room again, lands after a gap.
constexpr std::size_t kTypeAheadKeys = 128;

// Moves the decoded keys into the type-ahead. Ctrl-C ends the program, as
// Ctrl-Break does on the PC; keys typed while the terminal is too small to
// show what they would answer are dropped, and so are those that find the
// type-ahead full.
void TakeDecodedKeys(TerminalSession& session) {
  session.Decoder.Expire(NowMs());
  while (auto key = session.Decoder.Take()) {
    if (*key == KeyEvent{3, false}) DieBySignal(session, SIGINT);
    if (session.Frame.TooSmall || session.Keys.size() >= kTypeAheadKeys) continue;
    session.Keys.push_back(*key);
  }
}

// Reads what the terminal has sent. Its end, or an error, means it is gone.
void ReadTerminal(TerminalSession& session) {
  char bytes[256];
  ssize_t n = read(session.TtyFd, bytes, sizeof bytes);
  if (n > 0) {
    session.Decoder.Feed(std::string_view(bytes, static_cast<std::size_t>(n)), NowMs());
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;  // a signal, not a failure
  DieBySignal(session, SIGHUP);
}

}  // namespace

bool WaitForInput(TerminalSession& session, bool stdIn, int timeoutMs) {
  pollfd fds[3] = {
      {session.TtyFd, POLLIN, 0}, {session.WakePipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  long expiry = session.Decoder.MsUntilExpiry(NowMs());
  if (expiry >= 0 && (timeoutMs < 0 || expiry < timeoutMs)) timeoutMs = static_cast<int>(expiry);
  int ready = poll(fds, stdIn ? 3 : 2, timeoutMs);
  if (ready > 0) {
    if ((fds[1].revents & POLLIN) != 0) DrainWakePipe(session);
    if ((fds[0].revents & POLLIN) != 0) {
      ReadTerminal(session);
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      DieBySignal(session, SIGHUP);
    }
  }
  TakeDecodedKeys(session);
  return stdIn && ready > 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

std::optional<KeyEvent> TakeKey(TerminalSession& session) {
  if (session.Keys.empty()) return std::nullopt;
  KeyEvent key = session.Keys.front();
  session.Keys.pop_front();
  return key;
}

namespace {

// Reads the next piece of redirected input; false at its end.
bool FillStdInBuffer(TerminalSession& session) {
  for (;;) {
    ActOnSignals(session);
    // Wait for input and for the terminal at once: Ctrl-C, a resize or a
    // signal must not wait for a line that may never come.
    if (!WaitForInput(session, true, -1)) continue;
    ssize_t n = read(STDIN_FILENO, session.StdInBuffer.data(), session.StdInBuffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      session.StdInEnded = true;
      return false;
    }
    session.StdInLength = static_cast<int>(n);
    session.StdInPos = 0;
    return true;
  }
}

}  // namespace

int ReadStdInByte(TerminalSession& session) {
  if (session.StdInPos >= session.StdInLength) {
    if (session.StdInEnded) return -1;
    PresentFrame(session);
    if (!FillStdInBuffer(session)) return -1;
  }
  return session.StdInBuffer[static_cast<std::size_t>(session.StdInPos++)];
}
