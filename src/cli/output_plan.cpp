// Output planning. An output is the same file as an input when the name
// leads to that very file (a link included); two outputs of the run, not made
// yet, are the same when their names lead to the same place.
#include "cli/output_plan.hpp"

#include <filesystem>
#include <system_error>

#include "common/output_name.hpp"

namespace fs = std::filesystem;

std::string OutputPath(const std::string& input, const std::string& outDir,
                       std::string_view suffix) {
  const fs::path in(input);
  // One rule for every output: the colour file's name with its extension swapped.
  std::string name = OutputFileName(in.filename().string(), false);
  name.resize(name.size() - std::string_view(".COL").size());
  name += suffix;
  const fs::path dir = outDir.empty() ? in.parent_path() : fs::path(outDir);
  return (dir / name).string();
}

OutputGuard::OutputGuard(const std::vector<std::string>& inputs, bool force) : force_(force) {
  for (const std::string& input : inputs) {
    if (std::optional<HostFileId> id = HostIdentify(input)) inputs_.emplace(*id, input);
  }
}

std::string OutputGuard::Claim(const std::string& path, const std::string& input, bool replaces) {
  const std::string was = "the output " + path + " would replace ";
  std::optional<HostFileId> id = HostIdentify(path);
  if (auto replaced = id ? inputs_.find(*id) : inputs_.end(); replaced != inputs_.end()) {
    return was + (replaced->second == input ? "it" : "the input " + replaced->second);
  }
  // Where a file not made yet would be: its directory resolved (once for
  // each directory), then its name.
  const fs::path file(path);
  auto [dir, fresh] = dirs_.try_emplace(file.parent_path().string());
  if (fresh) {
    std::error_code error;
    const fs::path named = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    fs::path absolute = fs::absolute(named, error);
    fs::path place = error ? named : fs::weakly_canonical(absolute, error);
    dir->second = (error ? absolute.lexically_normal() : place).string();
  }
  const std::string place = (fs::path(dir->second) / file.filename()).string();
  if (auto earlier = outputs_.find(place); earlier != outputs_.end()) {
    return was + "that of " + earlier->second;
  }
  if (!replaces && !force_ && HostExists(path)) {
    return "the output " + path + " already exists (--force replaces it)";
  }
  outputs_.emplace(place, input);
  return {};
}

std::vector<Job> PlanOutputs(const std::vector<InputItem>& inputs, const OutputKinds& kinds) {
  std::vector<std::string> named;
  for (const InputItem& input : inputs) {
    if (!input.Stdin && input.Error.empty()) named.push_back(input.Path);
  }
  OutputGuard guard(named, kinds.Force);
  std::vector<Job> jobs;
  jobs.reserve(inputs.size());
  for (const InputItem& input : inputs) {
    Job job;
    job.Input = input;
    job.ToStdout = kinds.ToStdout || input.Stdin;
    if (input.Error.empty() && !input.Stdin) {
      auto claim = [&](std::string& into, const std::string& suffix, bool wanted, bool replaces) {
        if (!wanted || !job.Refusal.empty()) return;
        into = OutputPath(input.Path, kinds.OutDir, suffix);
        job.Refusal = guard.Claim(into, input.Path, replaces);
      };
      // On standard output goes the main output, or the picture when it is the only one.
      const bool pictureOnStdout = job.ToStdout && kinds.Main.empty();
      claim(job.OutPath, kinds.Main, !job.ToStdout && !kinds.Main.empty(), kinds.MainReplaces);
      claim(job.PicturePath, ".png", kinds.Picture && !pictureOnStdout, false);
      claim(job.ConsolePath, ".dos.png", kinds.ConsolePicture && !job.ToStdout, false);
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}
