// Inputs from arguments, and where their outputs go.
#include "planning/output_plan.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "testing/scratch_dir.hpp"

namespace fs = std::filesystem;

namespace {

// Makes the file with one byte in it, creating its directories first. A bare name such as "X.BIN"
// has an empty parent path, which create_directories cannot make, hence the check. The stream is a
// temporary, so the file is closed before the function returns.
void Touch(const fs::path& path) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

// A directory stands for the picture files directly in it: the extension counts in either case, a
// name without a dot ("BIN") does not match, and "sub" is not entered. The entries come in byte
// order, capitals first, and a directory named twice is listed twice.
TEST(ExpandInputs, FilesStandardInputAndTheBinFilesOfDirectories) {
  ScratchDir scratch;
  for (const char* name : {"art/B.BIN", "art/a.bin", "art/c.Bin", "art/NOTES.TXT", "art/sub/D.BIN",
                           "art/BIN", "empty/README"}) {
    Touch(name);
  }
  // A directory whose name has the right extension must not be listed as a picture.
  fs::create_directories("art/dir.bin");
  // X.BIN is never created: a file named as an argument is passed on without an error here,
  // whether or not it exists. "art" and "art/" must give the same names, with no doubled slash.
  const std::vector<InputItem> items = ExpandInputs({"X.BIN", "art", "-", "empty/", "art/"});
  std::vector<std::string> shown;
  // Name and error are joined so that one comparison checks order, names and errors together.
  for (const InputItem& item : items) shown.push_back(item.Shown() + "|" + item.Error);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "X.BIN|", "art/B.BIN|", "art/a.bin|", "art/c.Bin|", "standard input|",
                       "empty/|no pictures (.BIN, .ANS, .ICE, .DIZ, .NFO, .XB, .ADF, .IDF, .TND or "
                       ".PCB files) in this directory",
                       "art/B.BIN|", "art/a.bin|", "art/c.Bin|"}));
}

TEST(PlanOutputs, TheDialogsNamesBesideTheInputOrInTheDirectory) {
  ScratchDir scratch;
  // None of these files exists, since the names alone decide the paths. The stems all differ, so
  // sending them to one directory causes no collision. The fourth is standard input, which has no
  // name to build a path from.
  std::vector<InputItem> inputs = {{"art/WELCOME.BIN", false, {}},
                                   {"MENU.bin", false, {}},
                                   {"art/my.pic.bin", false, {}},
                                   {{}, true, {}},
                                   {"../up/LOGO.SCR", false, {}}};
  // An output directory replaces the input's whole directory part: "../up/LOGO.SCR" with "out"
  // gives "out/LOGO.COL", and "plain/" gains no second slash.
  struct Case {
    bool BlackWhite;
    std::string Dir;
    std::vector<std::string> Outs;
  } cases[] = {
      {false, "", {"art/WELCOME.COL", "MENU.COL", "art/my.COL", "", "../up/LOGO.COL"}},
      {true, "", {"art/WELCOME.B&W", "MENU.B&W", "art/my.B&W", "", "../up/LOGO.B&W"}},
      {false, "out", {"out/WELCOME.COL", "out/MENU.COL", "out/my.COL", "", "out/LOGO.COL"}},
      {true,
       "plain/",
       {"plain/WELCOME.B&W", "plain/MENU.B&W", "plain/my.B&W", "", "plain/LOGO.B&W"}},
  };
  for (const Case& c : cases) {
    std::vector<Job> jobs =
        PlanOutputs(inputs, {.Main = c.BlackWhite ? ".B&W" : ".COL", .OutDir = c.Dir});
    // Asserted, not just expected, because the loop below indexes the inputs and the expected
    // paths by job number.
    ASSERT_EQ(jobs.size(), inputs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      EXPECT_EQ(jobs[i].OutPath, c.Outs[i]) << i;
      // With kinds.ToStdout unset, the standard input's job is the one that goes to standard
      // output.
      EXPECT_EQ(jobs[i].ToStdout, inputs[i].Stdin) << i;
      EXPECT_EQ(jobs[i].Refusal, "") << i;
    }
  }
  for (const Job& job : PlanOutputs(inputs, {.Main = ".COL", .ToStdout = true})) {
    EXPECT_TRUE(job.ToStdout);
    EXPECT_EQ(job.OutPath, "");
  }
}

TEST(PlanOutputs, AnOutputThatWouldReplaceAnInputOrAnEarlierOutputIsRefused) {
  ScratchDir scratch;
  Touch("X.COL");  // a screen image named like an output
  Touch("X.BIN");
  Touch("Y.BIN");
  Touch("art/X.BIN");
  // The link's target is the first argument: writing LINK.COL would write through to Y.BIN, so the
  // guard has to see which file a path leads to, not just its name.
  fs::create_symlink("Y.BIN", "LINK.COL");
  fs::create_hard_link("X.BIN", "HARD.COL");
  // LINK.BIN and HARD.BIN do not exist. They are listed so that their outputs take the names
  // LINK.COL and HARD.COL, the links made above to two other inputs.
  std::vector<InputItem> inputs = {{"X.COL", false, {}},     {"X.BIN", false, {}},
                                   {"art/X.BIN", false, {}}, {"LINK.BIN", false, {}},
                                   {"Y.BIN", false, {}},     {"HARD.BIN", false, {}}};
  std::vector<Job> jobs = PlanOutputs(inputs, {.Main = ".COL"});
  EXPECT_EQ(jobs[0].Refusal, "the output X.COL would replace it");
  // The refused claim of the first job does not take X.COL, and the message names the input that
  // would be lost, not an earlier output.
  EXPECT_EQ(jobs[1].Refusal, "the output X.COL would replace the input X.COL");
  EXPECT_EQ(jobs[2].Refusal, "");
  EXPECT_EQ(jobs[3].Refusal, "the output LINK.COL would replace the input Y.BIN");
  EXPECT_EQ(jobs[4].Refusal, "");
  EXPECT_EQ(jobs[5].Refusal, "the output HARD.COL would replace the input X.BIN");

  // Two images of one name into one directory.
  jobs = PlanOutputs({{"X.BIN", false, {}}, {"art/X.BIN", false, {}}},
                     {.Main = ".B&W", .OutDir = "out"});
  // Neither "out" nor the file in it exists yet, so this collision is found from the claimed path
  // and not from anything on disk.
  EXPECT_EQ(jobs[0].Refusal, "");
  EXPECT_EQ(jobs[1].Refusal, "the output out/X.B&W would replace that of X.BIN");
}

// An input reached once the run writes (a list's entry) may be one of the
// outputs it made already: refused whatever kind of output it is.
TEST(OutputPlanner, AnInputThatIsAnOutputOfTheRunIsRefused) {
  ScratchDir scratch;
  // The outputs exist from the start because planning does not write them, and a later input can
  // be recognised as one of them only if there is a file to identify. B.png is there as a picture
  // this run did not make.
  for (const char* name : {"A.BIN", "A.COL", "A.png", "A.dos.png", "B.BIN", "B.png"}) Touch(name);
  struct Case {
    OutputKinds Kinds;
    const char* Later;
    const char* Refusal;
  };
  // The cases below keep pointers into this string, so it must outlive them.
  const std::string earlier = "the output of A.BIN, written by this run, is no input of it";
  for (const Case& c : std::vector<Case>{
           {{.Main = ".COL"}, "A.COL", earlier.c_str()},
           {{.Main = ".COL", .Picture = true, .Force = true}, "A.png", earlier.c_str()},
           {{.Main = ".COL", .ConsolePicture = true, .Force = true}, "A.dos.png", earlier.c_str()},
           {{.Main = ".COL"}, "B.png", ""},  // no picture made: an input like any
           {{.Main = ".COL"}, "B.BIN", ""},  // nor this one
       }) {
    // A new planner for each case, as claims last as long as the planner. It is given no known
    // inputs, and both calls pass known as false, as for entries met while the run is writing. The
    // picture cases set Force because A.png and A.dos.png already exist and the first job would
    // otherwise be refused.
    OutputPlanner planner(c.Kinds, {}, [](std::uint32_t) { return std::string("A.BIN"); });
    ASSERT_EQ(planner.Plan({"A.BIN", false, {}}, 0, false).Refusal, "");
    EXPECT_EQ(planner.Plan({c.Later, false, {}}, 1, false).Refusal, c.Refusal) << c.Later;
  }
}

// The stem is cut at the first dot after any leading dots of the file name: "..LOGO.SCR" keeps
// "..LOGO", and "ART.BIN:v2" loses ":v2" along with the extension.
TEST(OutputPath, TheConversionsRuleForEverySuffix) {
  const struct {
    const char *Input, *Dir, *Suffix, *Out;
  } kCases[] = {
      {"art/MY.PIC.BIN", "", ".png", "art/MY.png"},
      {"art/MY.PIC.BIN", "out/", ".dos.png", "out/MY.dos.png"},
      {"WELCOME.ANSI.COL", "", ".BIN", "WELCOME.BIN"},
      {"A:LOGO.BIN", "", ".png", "LOGO.png"},  // the dialog's drive prefix
      {"q:d/PIC.BIN", "", ".COL", "d/PIC.COL"},
      {"d/NODOT", "", ".png", "d/NODOT.png"},  // no dot: the whole name
      {"t/FOO", "", ".COL", "t/FOO.COL"},
      {"12:30.BIN", "", ".COL", "12:30.COL"},  // a colon elsewhere is no drive
      {"ART.BIN:v2", "", ".COL", "ART.COL"},
      {"d/A:X.BIN", "", ".COL", "d/A:X.COL"},      // nor is one inside the path
      {".hidden.BIN", "", ".COL", ".hidden.COL"},  // a leading dot is the name's
      {"..LOGO.SCR", "out", ".B&W", "out/..LOGO.B&W"},
      {"a.d/NAME", "", ".COL", "a.d/NAME.COL"},  // a dot of the directory is no end
  };
  for (const auto& c : kCases) EXPECT_EQ(OutputPath(c.Input, c.Dir, c.Suffix), c.Out) << c.Input;
}

// A name that keeps nothing before its extension gives no output, in words.
TEST(PlanOutputs, AnInputWhoseOutputsWouldHaveNoNameIsRefused) {
  // Once the drive prefix is dropped nothing is left to name, and the output would be a bare
  // ".COL".
  for (const char* input : {"A:", "z:"}) {
    const std::vector<Job> jobs = PlanOutputs({{input, false, {}}}, {.Main = ".COL"});
    EXPECT_EQ(jobs[0].Refusal, "an output's name would be empty (no name before the extension)")
        << input;
    EXPECT_EQ(jobs[0].OutPath, "") << input;
  }
  // One character after the prefix is enough for a name.
  EXPECT_EQ(PlanOutputs({{"A:B", false, {}}}, {.Main = ".COL"})[0].OutPath, "B.COL");
}

// Every kind of output takes its name by the conversion's rule.
TEST(PlanOutputs, PicturesAndDecodedImagesAreNamedAsConversionsAre) {
  ScratchDir scratch;
  const OutputKinds kinds{.Main = ".COL", .Picture = true, .ConsolePicture = true, .OutDir = "o"};
  // One job claims three paths here, and they must not be taken for collisions with one another.
  std::vector<Job> jobs = PlanOutputs({{"art/MY.PIC.BIN", false, {}}}, kinds);
  EXPECT_EQ(jobs[0].OutPath, "o/MY.COL");
  EXPECT_EQ(jobs[0].PicturePath, "o/MY.png");
  EXPECT_EQ(jobs[0].ConsolePath, "o/MY.dos.png");
  jobs = PlanOutputs({{"WELCOME.ANSI.COL", false, {}}},
                     {.Main = ".BIN", .MainReplaces = false, .Picture = true});
  EXPECT_EQ(jobs[0].OutPath, "WELCOME.BIN");
  EXPECT_EQ(jobs[0].PicturePath, "WELCOME.png");
  // A picture alone on standard output has no name; the pictures of --verify do.
  jobs = PlanOutputs({{"A.BIN", false, {}}}, {.Picture = true, .ToStdout = true});
  EXPECT_TRUE(jobs[0].ToStdout);
  EXPECT_EQ(jobs[0].PicturePath, "");
}

TEST(PlanOutputs, PicturesAndDecodedImagesReplaceNothingWithoutForce) {
  ScratchDir scratch;
  for (const char* name : {"P.png", "K.dos.png", "A.BIN", "A.bin", "d1/X.BIN", "d2/X.BIN",
                           "OLD.BIN", "OLD.png", "WELCOME.COL", "WELCOME.BIN"}) {
    Touch(name);
  }
  // A.BIN and A.bin are two files where case matters, yet share the stem "A" and so the output
  // A.png. d1/X.BIN and d2/X.BIN collide only when sent to one directory.
  const std::vector<InputItem> inputs = {{"P.png", false, {}},    {"K.dos.png", false, {}},
                                         {"A.BIN", false, {}},    {"A.bin", false, {}},
                                         {"d1/X.BIN", false, {}}, {"d2/X.BIN", false, {}},
                                         {"OLD.BIN", false, {}}};
  std::vector<Job> jobs = PlanOutputs(inputs, {.Picture = true, .OutDir = "out"});
  EXPECT_EQ(jobs[0].Refusal, "");  // out/P.png is not the input P.png
  jobs = PlanOutputs(inputs, {.Picture = true});
  EXPECT_EQ(jobs[0].Refusal, "the output P.png would replace it");
  // The stem of K.dos.png ends at its first dot, so the output is K.png and the input is not
  // touched.
  EXPECT_EQ(jobs[1].Refusal, "");  // K.png
  EXPECT_EQ(jobs[2].Refusal, "");
  EXPECT_EQ(jobs[3].Refusal, "the output A.png would replace that of A.BIN");
  jobs = PlanOutputs({inputs[4], inputs[5]}, {.Picture = true, .OutDir = "out"});
  EXPECT_EQ(jobs[1].Refusal, "the output out/X.png would replace that of d1/X.BIN");
  jobs = PlanOutputs({inputs[6]}, {.Picture = true});
  EXPECT_EQ(jobs[0].Refusal, "the output OLD.png already exists (--force replaces it)");
  jobs = PlanOutputs({inputs[6]}, {.Picture = true, .Force = true});
  EXPECT_EQ(jobs[0].Refusal, "");
  // --decode beside its input: the image there is kept, unless --force.
  jobs = PlanOutputs({{"WELCOME.COL", false, {}}}, {.Main = ".BIN", .MainReplaces = false});
  EXPECT_EQ(jobs[0].Refusal, "the output WELCOME.BIN already exists (--force replaces it)");
  jobs = PlanOutputs({{"WELCOME.COL", false, {}}},
                     {.Main = ".BIN", .MainReplaces = false, .Force = true});
  EXPECT_EQ(jobs[0].Refusal, "");
  // Conversions replace their own earlier outputs, as they always have.
  Touch("OLD.COL");
  // MainReplaces is true by default, so the OLD.COL just made does not stop the job even without
  // Force.
  EXPECT_EQ(PlanOutputs({inputs[6]}, {.Main = ".COL"})[0].Refusal, "");
}

// The whole-plan guard the run used before it streamed: every input known
// before any output is named, every output judged before any is written.
class WholePlanGuard {
 public:
  // Standard input and items with an error have no file to protect, and a path that cannot be
  // identified is left out. emplace keeps the first name when one file is listed under several,
  // and that name appears in the messages.
  WholePlanGuard(const std::vector<InputItem>& inputs, bool force) : force_(force) {
    for (const InputItem& input : inputs) {
      if (input.Stdin || !input.Error.empty()) continue;
      if (std::optional<HostFileId> id = HostIdentify(input.Path)) inputs_.emplace(*id, input.Path);
    }
  }
  // The order of the checks decides the message: a listed input first, then an earlier output,
  // then a file already there. Force lifts only the last. A path is recorded only when it passes
  // all three.
  std::string Claim(const std::string& path, const std::string& input, bool replaces) {
    const std::string was = "the output " + path + " would replace ";
    std::optional<HostFileId> id = HostIdentify(path);
    if (auto replaced = id ? inputs_.find(*id) : inputs_.end(); replaced != inputs_.end()) {
      return was + (replaced->second == input ? "it" : "the input " + replaced->second);
    }
    // Only the directory is resolved, so "dl/B.COL" and "d1/B.COL" are one place when dl links to
    // d1, while the file name stays as written. A bare name has an empty parent, taken as ".".
    // weakly_canonical accepts a directory that does not exist yet.
    const fs::path file(path);
    const fs::path named = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string place =
        (fs::weakly_canonical(fs::absolute(named)) / file.filename()).string();
    if (auto earlier = outputs_.find(place); earlier != outputs_.end()) {
      return was + "that of " + earlier->second;
    }
    if (!replaces && !force_ && HostExists(path)) {
      return "the output " + path + " already exists (--force replaces it)";
    }
    outputs_.emplace(place, input);
    return {};
  }

 private:
  // Inputs are keyed by file identity, so links to one file meet. Outputs are keyed by resolved
  // path, because most may not exist when they are claimed.
  std::map<HostFileId, std::string> inputs_;
  std::map<std::string, std::string> outputs_;
  bool force_;
};

// Gives one string for each input, in order: the first refusal, or else the input's own error, or
// empty.
std::vector<std::string> WholePlanRefusals(const std::vector<InputItem>& inputs,
                                           const OutputKinds& kinds) {
  WholePlanGuard guard(inputs, kinds.Force);
  std::vector<std::string> refusals;
  for (const InputItem& input : inputs) {
    std::string refusal;
    if (input.Error.empty() && !input.Stdin) {
      // After a refusal the job's remaining outputs are not claimed, but those it claimed before
      // stay taken and can still refuse a later input.
      auto claim = [&](const std::string& suffix, bool wanted, bool replaces) {
        if (!wanted || !refusal.empty()) return;
        refusal = guard.Claim(OutputPath(input.Path, kinds.OutDir, suffix), input.Path, replaces);
      };
      claim(kinds.Main, !kinds.Main.empty(), kinds.MainReplaces);
      claim(".png", kinds.Picture, false);
      claim(".dos.png", kinds.ConsolePicture, false);
    }
    refusals.push_back(refusal.empty() ? input.Error : refusal);
  }
  return refusals;
}

// The files every trial begins with: names sharing stems in two
// directories, an input named like an output, links to inputs, earlier outputs.
void MakeFixture() {
  // B.png and out/C.png are in the way of pictures made without Force, and the two A.COL files may
  // be replaced by a conversion unless they are listed as inputs.
  for (const char* name : {"A.BIN", "a.bin", "A.X.BIN", "B.BIN", "A.COL", "d1/A.BIN", "d1/B.BIN",
                           "d2/A.BIN", "d2/C.ans", "B.png", "out/C.png", "C.BIN", "d1/A.COL"}) {
    Touch(name);
  }
  fs::create_symlink("B.BIN", "LINK.COL");
  // Gives d1 a second name, so that d1/B.BIN and dl/B.BIN lead to the same output by different
  // paths.
  fs::create_symlink("d1", "dl");
  fs::create_hard_link("A.BIN", "HARD.COL");
}

// The run streams: each job planned as its input comes and written before
// the next is planned; the refusals are those of the whole plan, for every
// list of inputs and every kind of run.
TEST(OutputPlanner, StreamingRefusesWhatTheWholePlanRefused) {
  const std::vector<std::string> pool = {"A.BIN",    "a.bin",    "A.X.BIN", "B.BIN",       "A.COL",
                                         "LINK.BIN", "HARD.BIN", "d1",      "d1/A.BIN",    "d2/",
                                         "dl/B.BIN", "./B.BIN",  "C.BIN",   "missing.BIN", "-"};
  // The fixed seed and plain remainders, in place of a library distribution, give the same trials
  // on each run and platform, so a failing trial number can be repeated.
  std::mt19937 random(2027);
  int refusalsSeen = 0;
  for (int trial = 0; trial < 300; ++trial) {
    // Each trial writes files, so each starts in a directory of its own.
    ScratchDir scratch;
    MakeFixture();
    std::vector<std::string> arguments;
    const int count = 1 + static_cast<int>(random() % 8);
    for (int n = 0; n < count; ++n) arguments.push_back(pool[random() % pool.size()]);
    OutputKinds kinds;
    // Modes 0 and 1 convert, 2 decodes to .BIN and may not replace files without Force, and 3 has
    // no main output, so it always makes a picture.
    const unsigned mode = random() % 4;
    kinds.Main = mode == 0 ? ".COL" : mode == 1 ? ".B&W" : mode == 2 ? ".BIN" : "";
    kinds.MainReplaces = mode != 2;
    kinds.Picture = mode == 3 || random() % 3 == 0;
    kinds.ConsolePicture = kinds.Picture && random() % 2 == 0;
    // "out" and "./out/" spell one directory in two ways.
    kinds.OutDir = random() % 2 == 0 ? "" : random() % 2 == 0 ? "out" : "./out/";
    kinds.Force = random() % 4 == 0;
    const InputNames names{arguments, {}, false, mode == 2};
    // Must be worked out before the loop below writes anything, since both the listing of
    // directories and the check for existing files look at the disk.
    const std::vector<std::string> want = WholePlanRefusals(ListInputs(names), kinds);

    std::vector<std::string> files;
    // The planner is told beforehand only of the files named as arguments. What a directory holds
    // comes up during the run, and is planned with known taken from item.Argument.
    for (const std::string& argument : arguments) {
      if (argument != "-" && !fs::is_directory(argument)) files.push_back(argument);
    }
    InputSource source(names);
    OutputPlanner planner(kinds, files,
                          [&](std::uint32_t number) { return ListInputs(names)[number].Path; });
    std::vector<std::string> got;
    for (InputItem item; source.Next(item);) {
      // Given() has already counted this item, so one less is its number from 0, the same index
      // the callback uses in the full list.
      Job job = planner.Plan(item, source.Given() - 1, item.Argument);
      got.push_back(job.Refusal.empty() ? item.Error : job.Refusal);
      // A job with any refusal writes none of its outputs, even those whose claims passed.
      if (!job.Refusal.empty() || !item.Error.empty()) continue;
      for (const std::string* out : {&job.OutPath, &job.PicturePath, &job.ConsolePath}) {
        if (!out->empty()) std::ofstream(*out) << "made";  // as the run writes it
      }
    }
    ASSERT_EQ(got, want) << "trial " << trial << " mode " << mode << " dir " << kinds.OutDir;
    for (const std::string& refusal : want) refusalsSeen += refusal.empty() ? 0 : 1;
  }
  // Lists of empty strings would also compare equal, so this makes sure the trials had something
  // to refuse.
  EXPECT_GT(refusalsSeen, 100);  // the trials met the collisions
}

// The extension comes from the format alone, and the input's own is dropped whatever it is:
// "d/a.b.c" becomes "d/a.PIP".
TEST(OutputPlan, OutputNamesTakeTheFamilysExtension) {
  EXPECT_EQ(HostOutPath("art/MENU.BIN", "", HostFormat::Pipe), "art/MENU.PIP");
  EXPECT_EQ(HostOutPath("art/MENU.BIN", "text", HostFormat::CtrlA), "text/MENU.ASC");
  EXPECT_EQ(HostOutPath("NEWS.BIN", "", HostFormat::Avatar), "NEWS.AVT");
  EXPECT_EQ(HostOutPath("NEWS.BIN", "", HostFormat::Wildcat), "NEWS.BBS");
  EXPECT_EQ(HostOutPath("NEWS.BIN", "", HostFormat::PcBoard), "NEWS.PCB");
  EXPECT_EQ(HostOutPath("d/a.b.c", "", HostFormat::Pipe), "d/a.PIP");
  // The naming rule's: the name before its first dot, or the whole name.
  EXPECT_EQ(HostOutPath("NONAME", "", HostFormat::Pipe), "NONAME.PIP");  // no dot: whole
}

}  // namespace
