// Where each image's output goes, and which outputs are refused before
// anything is written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/input_list.hpp"

struct Job {
  InputItem Input;
  bool ToStdout = false;
  std::string OutPath;  // the output file, unless ToStdout
  std::string Refusal;  // set when the output must not be written
};

/// Output names by the dialog's rule, in outDir or beside each input; standard
/// input, and every input with toStdout, go to standard output. An output
/// that would replace an input of the run, or an earlier output, is refused.
std::vector<Job> PlanOutputs(const std::vector<InputItem>& inputs, bool blackWhite,
                             const std::string& outDir, bool toStdout);

/// The same with the output paths another rule gives (an input's path to its output's).
std::vector<Job> PlanOutputsNamed(const std::vector<InputItem>& inputs,
                                  const std::function<std::string(const std::string&)>& outPathFor,
                                  bool toStdout);
