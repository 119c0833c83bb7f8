// Where each image's outputs go, and which outputs are refused before
// anything is written.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cli/input_list.hpp"
#include "platform/host_files.hpp"

/// NAME + suffix, NAME being what the conversion's naming rule keeps of the
/// input's file name (the part before its first dot, "MY.PIC.BIN" gives
/// "MY"), in outDir when one is given, otherwise beside the input.
std::string OutputPath(const std::string& input, const std::string& outDir,
                       std::string_view suffix);

/// What every job of a run writes. Each name follows one rule: what the
/// conversion keeps of the input's name (before its first dot), then the
/// output's extension, in OutDir or beside the input.
struct OutputKinds {
  std::string Main{};        // ".COL", ".B&W", ".BIN" (a decoded image); empty: none
  bool MainReplaces = true;  // a conversion replaces its earlier output; other outputs need Force
  bool Picture = false;      // NAME.png
  bool ConsolePicture = false;  // NAME.dos.png
  std::string OutDir{};         // empty: beside each input
  bool ToStdout = false;        // -o -: the one output of each job on standard output
  bool Force = false;           // --force: pictures and decoded images may replace files
};

struct Job {
  InputItem Input;
  bool ToStdout = false;    // the job's one output goes to standard output
  std::string OutPath;      // the main output, unless ToStdout or none
  std::string PicturePath;  // NAME.png, when made to a file
  std::string ConsolePath;  // NAME.dos.png, when made
  std::string Refusal;      // set when an output must not be written
};

/// Stands guard over a run's outputs: none may replace an input of the run
/// (by name, link or hard link) or another output of the run, and none but
/// those allowed to may replace a file already there.
class OutputGuard {
 public:
  OutputGuard(const std::vector<std::string>& inputs, bool force);
  /// Why path may not be written for input, or empty; the path is then taken.
  std::string Claim(const std::string& path, const std::string& input, bool replaces);

 private:
  std::map<HostFileId, std::string> inputs_;
  std::map<std::string, std::string> dirs_;     // a directory as named -> where it is
  std::map<std::string, std::string> outputs_;  // where an output goes -> its input
  bool force_;
};

/// The jobs of the inputs: standard input, and every input with ToStdout,
/// to standard output; the rest named by the rule, refusals set by the guard.
std::vector<Job> PlanOutputs(const std::vector<InputItem>& inputs, const OutputKinds& kinds);
