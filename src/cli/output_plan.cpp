// Output planning. An output is the same file as an input when the name
// leads to that very file (a link included); two outputs of the run, not made
// yet, are the same when their names lead to the same place.
#include "cli/output_plan.hpp"

#include <filesystem>
#include <map>
#include <system_error>

#include "common/output_name.hpp"
#include "platform/host_files.hpp"

namespace fs = std::filesystem;

namespace {

// Where a file not made yet would be: its directory resolved (once for each
// directory), then its name.
class Places {
 public:
  fs::path Of(const std::string& path) {
    const fs::path file(path);
    const fs::path dir = file.parent_path();
    auto [known, fresh] = dirs_.try_emplace(dir.string());
    if (fresh) {
      std::error_code error;
      fs::path absolute = fs::absolute(dir.empty() ? fs::path(".") : dir, error);
      fs::path place = error ? dir : fs::weakly_canonical(absolute, error);
      known->second = error ? absolute.lexically_normal() : place;
    }
    return known->second / file.filename();
  }

 private:
  std::map<std::string, fs::path> dirs_;
};

std::string OutPathFor(const std::string& input, bool blackWhite, const std::string& outDir) {
  const fs::path in(input);
  const std::string name = OutputFileName(in.filename().string(), blackWhite);
  const fs::path dir = outDir.empty() ? in.parent_path() : fs::path(outDir);
  return (dir / name).string();
}

}  // namespace

std::vector<Job> PlanOutputs(const std::vector<InputItem>& inputs, bool blackWhite,
                             const std::string& outDir, bool toStdout) {
  return PlanOutputsNamed(
      inputs, [&](const std::string& input) { return OutPathFor(input, blackWhite, outDir); },
      toStdout);
}

std::vector<Job> PlanOutputsNamed(const std::vector<InputItem>& inputs,
                                  const std::function<std::string(const std::string&)>& outPathFor,
                                  bool toStdout) {
  std::map<HostFileId, std::string> inputFiles;
  for (const InputItem& input : inputs) {
    if (input.Stdin || !input.Error.empty()) continue;
    if (std::optional<HostFileId> id = HostIdentify(input.Path))
      inputFiles.emplace(*id, input.Path);
  }
  Places places;
  std::map<fs::path, std::string> outputs;  // place -> the input it is made from
  std::vector<Job> jobs;
  jobs.reserve(inputs.size());
  for (const InputItem& input : inputs) {
    Job job;
    job.Input = input;
    job.ToStdout = toStdout || input.Stdin;
    if (!job.ToStdout && input.Error.empty()) {
      job.OutPath = outPathFor(input.Path);
      const std::string was = "the output " + job.OutPath + " would replace ";
      std::optional<HostFileId> id = HostIdentify(job.OutPath);
      auto replaced = id ? inputFiles.find(*id) : inputFiles.end();
      if (replaced != inputFiles.end()) {
        job.Refusal =
            was + (replaced->second == input.Path ? "it" : "the input " + replaced->second);
      } else if (auto [earlier, fresh] = outputs.emplace(places.Of(job.OutPath), input.Path);
                 !fresh) {
        job.Refusal = was + "that of " + earlier->second;
      }
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}
