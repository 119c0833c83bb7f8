// The one interface between the program and the machine it runs on. The real
// terminal (terminal/curses_platform) and the test platform (terminal_headless) both
// implement it. Above src/platform only the console (Beep, Tick) and the
// direct video writer (Tick) call it; the rest reaches the machine through the
// small procedures declared beside it (keyboard, std_input, dos_files,
// run_error).
#pragma once

#include <cstdint>
#include <string_view>

/// One key press: a character code, or a key without a character and its PC scan code.
struct KeyEvent {
  std::uint8_t Code = 0;
  bool Extended = false;  // Code is a scan code; the key has no character
  bool operator==(const KeyEvent&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  /// Shows the video memory and blocks until a key is pressed.
  virtual KeyEvent ReadKey() = 0;
  /// Called often during long work; the platform may present the screen.
  virtual void Tick() = 0;
  /// Shows the video memory now (before waiting for a line, say).
  virtual void Present() = 0;
  virtual void Beep() = 0;

  /// True when standard input is the terminal the keys come from.
  virtual bool StdInIsTerminal() = 0;
  /// The next byte of redirected standard input, or -1 at its end.
  virtual int StdInReadByte() = 0;

  /// Ends the program: gives the terminal back, writes the report (if any) to
  /// the console output and exits with the code.
  [[noreturn]] virtual void Exit(int code, std::string_view report) = 0;
};

/// Installs the platform the program runs on; the caller keeps it alive.
void SetPlatform(Platform* platform);
Platform& CurrentPlatform();
/// The installed platform's Tick; nothing when there is none (a tool without a screen).
void PlatformTick();
