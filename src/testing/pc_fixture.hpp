// The headless PC for tests: the machine without a terminal, scripted keys and
// standard input, a scratch working directory, and the screen read back. It
// knows only the platform layer; each layer's fixture names the resets of
// the layers its tests link, so no test binary links a layer above its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/terminal_headless.hpp"

/// Puts one layer's program-wide state back to its start.
using LayerReset = void (*)();

/// Installs the platform, gives it fresh video memory in the mode (7 is the
/// monochrome adapter) and an empty keyboard queue, then calls each layer's
/// reset in order, lowest layer first.
void ResetMachine(Platform& platform, std::uint8_t videoMode,
                  std::initializer_list<LayerReset> layers);

/// How a run of a stage or of the program came back.
struct Outcome {
  enum class Kind { Returned, WaitingForKey, Ended };
  Kind How = Kind::Returned;
  int Code = 0;        // the exit code when Ended
  std::string Report;  // the run-time error report when Ended with one

  bool Ended(int code) const { return How == Kind::Ended && Code == code; }
  bool Waiting() const { return How == Kind::WaitingForKey; }
};

class PcFixture {
 public:
  /// A fresh machine (see ResetMachine) in a scratch working directory. The
  /// program's state is one per process, so only one fixture may be alive at
  /// a time: a second one ends the process with a message.
  PcFixture(std::uint8_t videoMode, std::initializer_list<LayerReset> layers);
  /// Resets the layers again (closing what a stage left open) and removes the directory.
  ~PcFixture();
  PcFixture(const PcFixture&) = delete;
  PcFixture& operator=(const PcFixture&) = delete;

  HeadlessPlatform Pc;

  /// Runs a procedure until it returns, waits for a key the script lacks, or ends the program.
  template <typename F>
  Outcome Run(F&& body) {
    try {
      body();
      return {};
    } catch (const ScriptExhausted&) {
      return {Outcome::Kind::WaitingForKey, 0, {}};
    } catch (const ProgramEnded& end) {
      return {Outcome::Kind::Ended, end.Code, end.Report};
    }
  }

  // Typing at the terminal (standard input is the terminal unless redirected).
  void Type(std::string_view keys) { Pc.TypeKeys(keys); }
  void TypeLine(std::string_view line) {
    Pc.TypeKeys(line);
    Pc.PressKey(13);
  }

  /// The screen that the video mode shows.
  std::uint8_t Char(int column, int row) const;
  std::uint8_t Attr(int column, int row) const;
  /// The characters of a row from a column on, as raw code page 437 bytes.
  std::string Text(int column, int row, int length) const;
  std::string Row(int row) const { return Text(1, row, 80); }
  /// A whole screen as 25 lines of raw characters, for readable failure messages.
  std::string Screen() const;

  /// The scratch directory, the program's working directory during the test.
  const std::filesystem::path& Dir() const { return dir_; }
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::vector<std::uint8_t> ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::vector<LayerReset> layers_;
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};
