// A platform without a terminal, for tests and fuzzing: keys and standard
// input come from scripts, the video memory is there to inspect, and the ends
// of the program become exceptions that the caller catches.
#pragma once

#include <deque>
#include <string>

#include "platform/pc/platform.hpp"

/// Thrown when the program ends (orderly or with the run-time error report).
struct ProgramEnded {
  int Code;
  std::string Report;
};

/// Thrown when the program waits for a key that the script does not hold.
struct ScriptExhausted {};

class HeadlessPlatform : public Platform {
 public:
  /// Queues the characters of a text as keys (code page 437 bytes).
  void TypeKeys(std::string_view text);
  void PressKey(std::uint8_t code) { Keys.push_back({code, false}); }
  void PressExtended(std::uint8_t scan) { Keys.push_back({scan, true}); }

  /// Redirected standard input holding this text; without it, standard input is the terminal.
  void RedirectStdIn(std::string_view data) {
    Redirected = true;
    StdInData.assign(data.begin(), data.end());
  }

  KeyEvent ReadKey() override;
  void Tick() override {}
  void Present() override { ++Presents; }
  void Beep() override { ++Beeps; }
  bool StdInIsTerminal() override { return !Redirected; }
  int StdInReadByte() override;
  [[noreturn]] void Exit(int code, std::string_view report) override;

  std::deque<KeyEvent> Keys;
  bool Redirected = false;
  std::deque<char> StdInData;
  int Presents = 0;
  int Beeps = 0;
  int KeysRead = 0;
};
