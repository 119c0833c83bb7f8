// Where each image's outputs go, and which outputs are refused before
// anything is written.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/host_format.hpp"
#include "planning/input_list.hpp"
#include "planning/place_set.hpp"
#include "platform/host/host_files.hpp"

/// What every output's name keeps of the input's: its directory part and
/// file name up to the first dot after the name's first character and any
/// leading dots ("MY.PIC.BIN" gives "MY", ".hidden.BIN" ".hidden", a name
/// with no such dot stays whole). A drive prefix ("A:") at the start of the
/// input as named is dropped, as the dialog drops it.
std::string_view OutputStem(std::string_view input);
/// The stem holds no file name ("A:", "dir/"): no output can be named.
bool OutputStemEmpty(std::string_view input);

/// NAME + suffix, NAME being the stem's file name, in outDir when one is
/// given, otherwise beside the input (in the stem's directory).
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
  bool OutThere = false;    // a file was seen at OutPath when it was planned
};

/// Stands guard over a run's outputs: none may replace an input named as an
/// argument (by name, link or hard link) or another output of the run, and
/// none but those allowed to may replace a file already there.
class OutputGuard {
 public:
  /// Who claimed an earlier output: the name of the input of that number.
  using EarlierInput = std::function<std::string(std::uint32_t)>;
  OutputGuard(const std::vector<std::string>& inputs, bool force, EarlierInput earlier = {});
  /// Why path may not be written for input (the run's input number), or
  /// empty; the path is then taken.
  std::string Claim(const std::string& path, const std::string& input, bool replaces,
                    std::uint32_t number = 0, bool* there = nullptr);
  /// Why an input reached after the run began writing is refused: it is
  /// one of the outputs already made. Empty when it is not.
  std::string Written(const std::string& input);

 private:
  std::string Place(const std::string& path);
  std::string Claimant(std::uint32_t number) const;

  std::map<HostFileId, std::string> inputs_;
  std::map<std::string, std::string> dirs_;  // a directory as named -> where it is
  std::string lastDir_;                      // the directory of the last place, as named
  const std::string* lastPlace_ = nullptr;   // where it is
  PlaceSet outputs_;
  // The first claim, resolved only when a second comes: a run of one image
  // never looks where its directory is.
  std::string firstPath_;
  std::uint32_t firstNumber_ = 0;
  void ResolveFirst();
  std::vector<std::string> claimed_;  // without EarlierInput: the names of the claimants
  EarlierInput earlier_;
  bool force_;
};

/// Plans each input's job as it comes: standard input, and every input with
/// ToStdout, to standard output; the rest named by the rule, refusals set by
/// the guard.
class OutputPlanner {
 public:
  OutputPlanner(const OutputKinds& kinds, const std::vector<std::string>& known,
                OutputGuard::EarlierInput earlier = {});
  /// The job of the run's input of that number; known: the input was named
  /// to the planner before the run (otherwise it may be an output made already).
  Job Plan(const InputItem& input, std::uint32_t number, bool known);

 private:
  OutputKinds kinds_;
  OutputGuard guard_;
};

/// The jobs of all the inputs at once.
std::vector<Job> PlanOutputs(const std::vector<InputItem>& inputs, const OutputKinds& kinds);

/// The output path: the input's name by the naming rule in outDir (or beside
/// the input), with the format's extension.
std::string HostOutPath(const std::string& input, const std::string& outDir, HostFormat format);
