// The batch's schedule. The planner lists and plans a window of inputs
// ahead, the workers run them, and the planner reports each in turn: so
// memory holds the window, not the run, and the lines keep input order.
#include "cli/batch_run.hpp"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "cli/batch.hpp"
#include "cli/batch_workers.hpp"
#include "cli/progress.hpp"
#include "cli/run_output.hpp"
#include "common/visible_text.hpp"
#include "planning/input_list.hpp"
#include "planning/name_log.hpp"
#include "planning/output_plan.hpp"
#include "platform/host/host_files.hpp"
#include "platform/host/host_signals.hpp"
#include "report/model_outputs.hpp"
#include "report/report_writer.hpp"

namespace {

OutputKinds KindsOf(const CommandLine& line) {
  OutputKinds kinds;
  // --utf8 files are for terminals, not the host: names no host's file has,
  // so they never replace one.
  kinds.Main = line.Decode                ? ".BIN"
               : line.Png && !line.Verify ? ""
               : line.Choice.Utf8         ? (line.Choice.BlackWhite ? ".bw.utf8" : ".utf8")
               : line.Choice.BlackWhite   ? ".B&W"
                                          : FactsOf(line.Choice.Format).Extension;
  kinds.MainReplaces = !line.Decode;
  kinds.Picture = line.Png;
  kinds.ConsolePicture = line.Png && line.Verify;
  kinds.OutDir = line.OutDir;
  kinds.ToStdout = line.ToStdout;
  kinds.Force = line.Force;
  return kinds;
}

// The files named as arguments, which no output may replace (the guard
// leaves out the directories).
std::vector<std::string> NamedFiles(const std::vector<std::string>& arguments) {
  std::vector<std::string> files;
  for (const std::string& argument : arguments) {
    if (argument != "-") files.push_back(argument);
  }
  return files;
}

// The name of the run's input of that number, listed again.
std::string InputNumbered(const InputNames& names, bool relistable, std::uint32_t number) {
  if (!relistable) return "input " + std::to_string(number + 1) + " of the run";
  InputSource again(names);
  InputItem item;
  for (std::uint32_t n = 0; n <= number && again.Next(item);) ++n;
  return item.Path;
}

std::size_t CountInputs(const InputNames& names) {
  InputSource source(names);
  std::size_t count = 0;
  for (InputItem item; source.Next(item);) ++count;
  return count;
}

// The bar's next image, named only where the bar is shown.
void Begin(Progress& bar, const Slot& slot) {
  bar.Begin(bar.Shown() ? Visible(slot.Work.Input.Shown()) : std::string());
}

// The run's state between its slots.
struct Reporter {
  Progress& Bar;
  RunOutput& Out;
  ReportWriter* Pages = nullptr;  // --report
  bool NotExact = false;

  // One slot in its turn. After an interrupt the slots its workers had
  // claimed and not begun are skipped, and the others still told, so that
  // the summary counts every output made.
  void Report(Slot& slot, bool begun) {
    if (slot.Skipped) return;
    if (!begun) Begin(Bar, slot);
    slot.Log.Replay(Out);
    if (slot.Interrupted) return;
    if (!slot.Failure.empty()) {
      Out.Failure("veltrane: " + slot.Work.Input.Shown() + ": " + slot.Failure);
    }
    if (Pages != nullptr) {
      Pages->Add(slot.Reported);
      Bar.Pictures(slot.Reported.Pictures);
    }
    Bar.End(slot.Failure.empty(), slot.Failure.empty() && slot.Outcome.Unchanged);
    NotExact = NotExact || slot.Outcome.NotExact;
  }
};

using NextInput = std::function<bool(InputItem&, std::uint32_t&)>;
// Whether the next input comes without waiting (a list from a pipe may be
// slow), waited for at most the milliseconds given.
using InputReady = std::function<bool(int)>;

// A job that fails before anything is read (a name not found, no regular
// file, an output refused): the planner's in its turn, as handing it to a
// worker and waking it would cost more than the job.
bool FailsUnread(const Job& job) {
  return !job.Input.Error.empty() || !job.Refusal.empty() ||
         (job.Input.Opened && job.Input.Opened->FailsUnread());
}

// How long the planner waits for a slow list before looking whether the
// slot at the front is done, so that its lines come in their turn.
constexpr int kListLookMs = 20;

// The planned slots handed to the workers at once while the list keeps up.
constexpr std::size_t kGivenAtOnce = 8;

// The last fresh slots of the window to the workers, at once; those no
// worker can take are the planner's, in its turn.
void GiveFresh(std::deque<std::unique_ptr<Slot>>& window, std::size_t fresh, Workers& workers) {
  std::vector<Slot*> given;
  for (std::size_t at = window.size() - fresh; at < window.size(); ++at) {
    if (!window[at]->Direct) given.push_back(window[at].get());
  }
  if (given.empty() || workers.GiveAll(given)) return;
  for (Slot* slot : given) slot->Direct = true;
}

void SayWorkersShort(RunOutput& out, std::size_t running) {
  out.Failure("veltrane: no more workers could be started; the run goes on with " +
              (running == 0 ? std::string("its own thread")
                            : std::to_string(running) + (running == 1 ? " worker" : " workers")));
}

// While the list keeps the next name back, the front slot may end: its
// lines are then due, before the name comes.
bool FrontDue(const std::deque<std::unique_ptr<Slot>>& window, const InputReady& ready) {
  if (window.empty() || ready(0)) return false;
  for (;;) {
    const Slot& front = *window.front();
    if (front.Direct || front.Done || HostInterruptSignal() != 0) return true;
    if (ready(kListLookMs)) return false;
  }
}

// -j, or one worker for each processor; never more than processors (more
// would only take memory, a picture's worker holds tens of megabytes, and
// time to switch between them), said unless quiet.
int WorkerCount(const CommandLine& line, RunOutput& out) {
  const int processors = HostProcessors();
  const int asked = line.ToStdout ? 1 : line.Jobs > 0 ? line.Jobs : processors;
  if (asked <= processors) return asked;
  if (!line.Quiet) {
    out.Failure("veltrane: -j " + std::to_string(asked) + ": " + std::to_string(processors) +
                (processors == 1 ? " processor" : " processors") + " to run on, so " +
                std::to_string(processors) + (processors == 1 ? " worker" : " workers"));
  }
  return processors;
}

// The slot of a listed input, planned; the planner runs it itself where no
// worker need: without workers, on standard output, or failing unread.
std::unique_ptr<Slot> PlannedSlot(OutputPlanner& planner, const InputItem& item,
                                  std::uint32_t number, bool workers) {
  auto slot = std::make_unique<Slot>();
  slot->Work = planner.Plan(item, number, item.Argument);
  slot->Number = static_cast<int>(number) + 1;
  slot->Cheap = FailsUnread(slot->Work);
  slot->Direct = !workers || slot->Work.ToStdout || slot->Cheap;
  return slot;
}

// Lists, plans, hands out and reports until the inputs end or an interrupt.
void Schedule(const CommandLine& line, const NextInput& next, const InputReady& ready,
              OutputPlanner& planner, Reporter& reporter, int workerCount) {
  const std::string date = TodayText();
  std::deque<std::unique_ptr<Slot>> window;
  Workers workers(workerCount > 1 ? workerCount : 0, line, date, reporter.Pages);
  workers.OnShort([&](std::size_t running) { SayWorkersShort(reporter.Out, running); });
  // Each planned entry of a list holds its file open: the window stays far
  // below the number of files the process may have open.
  const auto openFiles = static_cast<std::size_t>(std::max(HostOpenFilesLimit() / 4, 1));
  const std::size_t ahead =
      workers.Any()
          ? std::min({static_cast<std::size_t>(workerCount) * 16, std::size_t{256}, openFiles})
          : 1;
  bool listing = true;
  std::size_t planned = 0;
  // A job on standard output (standard input, say, which may be held) is a
  // barrier: nothing after it starts before it ends, as in a run of one worker.
  auto held = [&] {
    return !window.empty() && window.back()->Direct && !window.back()->Cheap && workers.Any();
  };
  for (;;) {
    std::size_t fresh = 0;
    while (listing && window.size() < ahead && !held() && HostInterruptSignal() == 0) {
      if (FrontDue(window, ready)) break;
      InputItem item;
      std::uint32_t number = 0;
      if (!next(item, number)) {
        listing = false;
        break;
      }
      window.push_back(PlannedSlot(planner, item, number, workers.Any()));
      ++fresh;
      ++planned;
      // The slots go to the workers a few at a time, each as soon as it is
      // planned where the list keeps the next name back (a pipe or a
      // terminal may be slow to give it). The first of the arguments waits
      // to learn whether it is the run's only input.
      if ((planned > 1 || !line.FilesFrom.empty()) && (fresh >= kGivenAtOnce || !ready(0))) {
        GiveFresh(window, fresh, workers);
        fresh = 0;
      }
    }
    // The only input of a run is the planner's own: no thread for one image.
    if (!listing && planned == 1 && fresh == 1) window.back()->Direct = true;
    GiveFresh(window, fresh, workers);
    if (window.empty()) return;
    Slot& front = *window.front();
    if (front.Direct && HostInterruptSignal() != 0) {
      front.Skipped = true;
    } else if (front.Direct) {
      Begin(reporter.Bar, front);
      front.Log = JobLog(&reporter.Out);
      RunSlot(line, date, front, reporter.Pages);
    } else if (!front.Done) {
      // Woken when half the window is done rather than for each slot, the
      // planner then reports the slots done and fills the window again.
      const std::size_t half = window.size() / 2;
      workers.AwaitDone(window[half]->Direct ? front : *window[half]);
      continue;
    }
    reporter.Report(front, front.Direct);
    window.pop_front();
  }
}

// The run's own source opens each listed name as it lists it.
constexpr bool kOpenListed = true;

// The report's index, an interrupted run's too, of the inputs reported:
// false when it could not be written.
bool WriteIndex(const std::optional<ReportWriter>& report, RunOutput& out) {
  if (!report) return true;
  const std::string failure = report->Finish();
  if (!failure.empty()) out.Failure("veltrane: " + failure);
  return failure.empty();
}

// A file's bytes on a terminal act on it (a title, a colour scheme, a reply
// typed in): refused, as compressors refuse, unless they are --utf8's. The
// mistake, or empty.
std::string TerminalRefusal(const CommandLine& line) {
  const bool textForTerminal = line.Choice.Utf8 && !line.Png && !line.Decode;
  const bool stdinImage =
      std::find(line.Inputs.begin(), line.Inputs.end(), "-") != line.Inputs.end();
  if (!(line.ToStdout || stdinImage) || textForTerminal || !HostStdoutIsTerminal()) return {};
  return std::string(line.ToStdout ? "-o -" : "-") +
         ": standard output is a terminal, which the file's bytes would act on; redirect it "
         "(> FILE, | less -R), write files with -o DIR, or show the picture with --utf8";
}

int Mistake(const std::string& message) {
  WriteStandardError(UsageError(message).Err);
  return kExitUsage;
}

}  // namespace

int RunBatch(const CommandLine& line) {
  const InputNames names{line.Inputs, line.FilesFrom, line.NulSeparated, line.Decode};
  int fromStdin = line.FilesFrom == "-" ? 1 : 0;
  for (const std::string& argument : line.Inputs) fromStdin += argument == "-" ? 1 : 0;
  if (fromStdin > 1) return Mistake("-: standard input can be read only once");
  if (std::string refusal = TerminalRefusal(line); !refusal.empty()) return Mistake(refusal);
  InputSource source(names, kOpenListed);
  std::vector<InputItem> single;  // -o -: the one input, the others counted
  if (line.ToStdout) {
    // Counted by name: no list entry is opened only to be counted.
    InputSource counted(names);
    std::size_t count = 0;
    for (InputItem item; counted.Next(item); ++count) {
      if (single.empty()) single.push_back(item);
    }
    if (count != 1) {
      return Mistake("-o -: standard output takes one image, not " + std::to_string(count));
    }
  }
  const bool terminal = !line.Quiet && HostStderrIsTerminal();
  // The bar's total is counted beforehand when the inputs can be listed twice.
  const std::size_t total = terminal && source.Relistable() ? CountInputs(names) : 0;
  const bool shown = terminal && (total > 1 || !source.Relistable());
  Progress progress(shown, static_cast<int>(total), shown ? HostStderrColumns() : 80,
                    WriteStandardError);
  RunOutput out(progress);
  std::optional<ReportWriter> report;
  if (!line.Report.empty()) report.emplace(line.Report, line.Force);
  Reporter reporter{progress, out, report ? &*report : nullptr};
  // An output refused names the input that claimed it first: from the log,
  // else by listing the inputs again.
  NameLog given;
  OutputPlanner planner(KindsOf(line), NamedFiles(line.Inputs), [&](std::uint32_t number) {
    if (std::optional<std::string> name = given.Name(number)) return *std::move(name);
    return InputNumbered(names, source.Relistable(), number);
  });
  const NextInput next = [&](InputItem& item, std::uint32_t& number) {
    if (line.ToStdout) {
      if (single.empty()) return false;
      item = single.back();
      single.clear();
      number = 0;
      return true;
    }
    if (!source.Next(item)) return false;
    number = source.Given() - 1;
    given.Add(item.Path);
    return true;
  };
  const int workers = WorkerCount(line, out);
  const InputReady ready = [&](int waitMs) { return line.ToStdout || source.Ready(waitMs); };
  Schedule(line, next, ready, planner, reporter, workers);
  const bool indexed = WriteIndex(report, out);
  if (const int signal = HostInterruptSignal(); signal != 0) {
    progress.Interrupted();
    return 128 + signal;
  }
  progress.Finish();
  // A failed image outweighs an inexact one.
  if (progress.Failed() > 0 || out.VerdictLost() || !indexed) return 1;
  return reporter.NotExact ? kExitNotExact : 0;
}
