// The test harness: runs the real dialog on the headless platform with
// scripted keys and standard input, in a scratch directory, and reads back the
// video memory and the console state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_headless.hpp"

/// How a run of a stage or of the program came back.
struct Outcome {
  enum class Kind { Returned, WaitingForKey, Ended };
  Kind How = Kind::Returned;
  int Code = 0;        // the exit code when Ended
  std::string Report;  // the run-time error report when Ended with one

  bool Ended(int code) const { return How == Kind::Ended && Code == code; }
  bool Waiting() const { return How == Kind::WaitingForKey; }
};

class Harness {
 public:
  /// Fresh program state, a colour adapter (or mode 7), and a scratch working directory.
  explicit Harness(std::uint8_t videoMode = 3);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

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
  /// Runs the whole program from its entry.
  Outcome RunProgram();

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
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

/// A screen image of 4000 bytes with every cell the same.
std::vector<std::uint8_t> UniformImage(std::uint8_t ch, std::uint8_t attr);
