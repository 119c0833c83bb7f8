// Output planning. An output is the same file as an input when the name
// leads to that very file (a link included); two outputs of the run, not made
// yet, are the same when their names lead to the same place.
#include "planning/output_plan.hpp"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The directory part of a path as std::filesystem's parent_path gives it,
// and its name: split with plain string work, as each output is named.
std::pair<std::string_view, std::string_view> Split(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  std::size_t end = slash;
  while (end > 0 && path[end - 1] == '/') --end;  // "a//b" is in "a"
  return {path.substr(0, end == 0 ? 1 : end), path.substr(slash + 1)};
}

std::string Join(std::string_view dir, std::string_view name) {
  std::string joined(dir);
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

}  // namespace

std::string_view OutputStem(std::string_view input) {
  // A drive prefix stands only at the start of the name as typed.
  const bool drive = input.size() >= 2 && input[1] == ':' &&
                     ((input[0] >= 'A' && input[0] <= 'Z') || (input[0] >= 'a' && input[0] <= 'z'));
  if (drive) input.remove_prefix(2);
  const std::size_t slash = input.rfind('/');
  const std::size_t file = slash == std::string_view::npos ? 0 : slash + 1;
  // Leading dots belong to the name: ".hidden.BIN" gives ".hidden".
  const std::size_t name = input.find_first_not_of('.', file);
  const std::size_t dot = name == std::string_view::npos ? name : input.find('.', name);
  return input.substr(0, dot);
}

bool OutputStemEmpty(std::string_view input) {
  const std::string_view stem = OutputStem(input);
  return stem.empty() || stem.back() == '/';
}

std::string OutputPath(const std::string& input, const std::string& outDir,
                       std::string_view suffix) {
  // One rule for every output: the stem, then the output's extension.
  const auto [dir, file] = Split(OutputStem(input));
  std::string name(file);
  name += suffix;
  return Join(outDir.empty() ? dir : std::string_view(outDir), name);
}

OutputGuard::OutputGuard(const std::vector<std::string>& inputs, bool force, EarlierInput earlier)
    : earlier_(std::move(earlier)), force_(force) {
  for (const std::string& input : inputs) {
    if (std::optional<HostFileId> id = HostIdentifyFile(input)) inputs_.emplace(*id, input);
  }
}

void OutputGuard::ResolveFirst() {
  if (firstPath_.empty()) return;
  outputs_.Claim(Place(firstPath_), firstNumber_);
  firstPath_.clear();
}

// Where a file not made yet would be: its directory resolved (once for each
// directory, the cache kept small), then its name.
std::string OutputGuard::Place(const std::string& path) {
  const auto [parent, name] = Split(path);
  if (parent != lastDir_ || lastPlace_ == nullptr) {
    if (dirs_.size() > 4096) dirs_.clear();
    auto [dir, fresh] = dirs_.try_emplace(std::string(parent));
    if (fresh) {
      std::error_code error;
      const fs::path named = parent.empty() ? fs::path(".") : fs::path(parent);
      fs::path absolute = fs::absolute(named, error);
      fs::path place = error ? named : fs::weakly_canonical(absolute, error);
      dir->second = (error ? absolute.lexically_normal() : place).string();
    }
    lastDir_ = dir->first;
    lastPlace_ = &dir->second;
  }
  return Join(*lastPlace_, name);
}

std::string OutputGuard::Claim(const std::string& path, const std::string& input, bool replaces,
                               std::uint32_t number, bool* there) {
  const std::string was = "the output " + path + " would replace ";
  // Looked at only when something depends on what is there.
  const bool mayExist = replaces || force_;
  std::optional<HostFileId> id;
  if (!inputs_.empty() || !mayExist) id = HostIdentify(path);
  if (there != nullptr) *there = id.has_value();
  if (auto replaced = id ? inputs_.find(*id) : inputs_.end(); replaced != inputs_.end()) {
    return was + (replaced->second == input ? "it" : "the input " + replaced->second);
  }
  const bool first = outputs_.Empty() && firstPath_.empty();
  std::string place;
  if (!first) {
    ResolveFirst();
    place = Place(path);
    if (std::optional<std::uint32_t> earlier = outputs_.Find(place)) {
      return was + "that of " + Claimant(*earlier);
    }
  }
  if (id && !mayExist) return "the output " + path + " already exists (--force replaces it)";
  if (!earlier_) {
    number = static_cast<std::uint32_t>(claimed_.size());
    claimed_.push_back(input);
  }
  if (first) {
    firstPath_ = path;
    firstNumber_ = number;
  } else {
    outputs_.Add(place, number);  // found free above
  }
  return {};
}

std::string OutputGuard::Written(const std::string& input) {
  ResolveFirst();
  if (outputs_.Empty()) return {};
  if (std::optional<std::uint32_t> earlier = outputs_.Find(Place(input))) {
    return "the output of " + Claimant(*earlier) + ", written by this run, is no input of it";
  }
  return {};
}

std::string OutputGuard::Claimant(std::uint32_t number) const {
  if (number == PlaceSet::kUnreadInput) return "an earlier input";
  return earlier_ ? earlier_(number) : claimed_[number];
}

OutputPlanner::OutputPlanner(const OutputKinds& kinds, const std::vector<std::string>& known,
                             OutputGuard::EarlierInput earlier)
    : kinds_(kinds), guard_(known, kinds.Force, std::move(earlier)) {}

Job OutputPlanner::Plan(const InputItem& input, std::uint32_t number, bool known) {
  Job job;
  job.Input = input;
  job.ToStdout = kinds_.ToStdout || input.Stdin;
  if (!input.Error.empty() || input.Stdin) return job;
  if (OutputStemEmpty(input.Path)) {
    job.Refusal = "an output's name would be empty (no name before the extension)";
    return job;
  }
  // Every output's name ends with its kind's suffix: an input whose name ends
  // with none of them is no output of the run, and is not looked for.
  auto mayBeOutput = [&](std::string_view path) {
    return (!kinds_.Main.empty() && path.ends_with(kinds_.Main)) ||
           ((kinds_.Picture || kinds_.ConsolePicture) && path.ends_with(".png"));
  };
  if (!known && mayBeOutput(input.Path)) {
    job.Refusal = guard_.Written(input.Path);
    if (!job.Refusal.empty()) return job;
  }
  auto claim = [&](std::string& into, const std::string& suffix, bool wanted, bool replaces) {
    if (!wanted || !job.Refusal.empty()) return;
    into = OutputPath(input.Path, kinds_.OutDir, suffix);
    job.Refusal = guard_.Claim(into, input.Path, replaces, number,
                               &into == &job.OutPath ? &job.OutThere : nullptr);
  };
  // On standard output goes the main output, or the picture when it is the only one.
  const bool pictureOnStdout = job.ToStdout && kinds_.Main.empty();
  claim(job.OutPath, kinds_.Main, !job.ToStdout && !kinds_.Main.empty(), kinds_.MainReplaces);
  claim(job.PicturePath, ".png", kinds_.Picture && !pictureOnStdout, false);
  claim(job.ConsolePath, ".dos.png", kinds_.ConsolePicture && !job.ToStdout, false);
  return job;
}

std::vector<Job> PlanOutputs(const std::vector<InputItem>& inputs, const OutputKinds& kinds) {
  std::vector<std::string> named;
  for (const InputItem& input : inputs) {
    if (!input.Stdin && input.Error.empty()) named.push_back(input.Path);
  }
  OutputPlanner planner(kinds, named, [&](std::uint32_t number) { return inputs[number].Path; });
  std::vector<Job> jobs;
  jobs.reserve(inputs.size());
  for (std::size_t at = 0; at < inputs.size(); ++at) {
    jobs.push_back(planner.Plan(inputs[at], static_cast<std::uint32_t>(at), true));
  }
  return jobs;
}

std::string HostOutPath(const std::string& input, const std::string& outDir, HostFormat format) {
  return OutputPath(input, outDir, FactsOf(format).Extension);
}
