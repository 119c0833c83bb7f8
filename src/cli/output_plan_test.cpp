// Inputs from arguments, and where their outputs go.
#include "cli/output_plan.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A scratch working directory for one test.
class Scratch {
 public:
  // mkdtemp writes the chosen name over the X's, so the pattern has to be a mutable string. Making
  // the directory current lets the tests use relative names such as art/X.BIN.
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "veltrane-plan-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  // Steps back out first, so that the directory removed is no longer the process's current one.
  ~Scratch() {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

 private:
  fs::path dir_, previous_;
};

// A bare name such as X.BIN has an empty parent path, which must not reach create_directories.
void Touch(const fs::path& path) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

TEST(ExpandInputs, FilesStandardInputAndTheBinFilesOfDirectories) {
  Scratch scratch;
  // BIN alone has no extension and art/sub/D.BIN lies a level deeper: neither is expected from
  // listing art.
  for (const char* name : {"art/B.BIN", "art/a.bin", "art/c.Bin", "art/NOTES.TXT", "art/sub/D.BIN",
                           "art/BIN", "empty/README"}) {
    Touch(name);
  }
  // A directory named like an image must not be listed as one.
  fs::create_directories("art/dir.bin");
  // X.BIN is not on the disk, yet it is expected back without an error. The directory given twice,
  // as art and art/, is listed twice with the same paths.
  const std::vector<InputItem> items = ExpandInputs({"X.BIN", "art", "-", "empty/", "art/"});
  std::vector<std::string> shown;
  for (const InputItem& item : items) shown.push_back(item.Shown() + "|" + item.Error);
  EXPECT_EQ(shown,
            (std::vector<std::string>{
                "X.BIN|", "art/B.BIN|", "art/a.bin|", "art/c.Bin|", "standard input|",
                "empty/|no pictures (.BIN, .ANS, .ICE, .DIZ or .NFO files) in this directory",
                "art/B.BIN|", "art/a.bin|", "art/c.Bin|"}));
}

TEST(PlanOutputs, TheDialogsNamesBesideTheInputOrInTheDirectory) {
  Scratch scratch;
  std::vector<InputItem> inputs = {{"art/WELCOME.BIN", false, {}},
                                   {"MENU.bin", false, {}},
                                   {"art/my.pic.bin", false, {}},
                                   {{}, true, {}},
                                   {"../up/LOGO.SCR", false, {}}};
  // my.pic.bin becomes my.COL: the name is cut at its first dot, not its last. Standard input gets
  // an empty path in every case, even with a directory given.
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
    std::vector<Job> jobs = PlanOutputs(inputs, c.BlackWhite, c.Dir, false);
    ASSERT_EQ(jobs.size(), inputs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      EXPECT_EQ(jobs[i].OutPath, c.Outs[i]) << i;
      EXPECT_EQ(jobs[i].ToStdout, inputs[i].Stdin) << i;
      EXPECT_EQ(jobs[i].Refusal, "") << i;
    }
  }
  for (const Job& job : PlanOutputs(inputs, false, "", true)) {
    EXPECT_TRUE(job.ToStdout);
    EXPECT_EQ(job.OutPath, "");
  }
}

TEST(PlanOutputs, AnOutputThatWouldReplaceAnInputOrAnEarlierOutputIsRefused) {
  Scratch scratch;
  Touch("X.COL");  // a screen image named like an output
  Touch("X.BIN");
  Touch("Y.BIN");
  Touch("art/X.BIN");
  fs::create_symlink("Y.BIN", "LINK.COL");
  // A hard link has no target to follow, so the clash with X.BIN shows in the file's identity, not
  // in its path.
  fs::create_hard_link("X.BIN", "HARD.COL");
  // LINK.BIN and HARD.BIN are not on the disk; what matters is that their outputs, LINK.COL and
  // HARD.COL, are.
  std::vector<InputItem> inputs = {{"X.COL", false, {}},     {"X.BIN", false, {}},
                                   {"art/X.BIN", false, {}}, {"LINK.BIN", false, {}},
                                   {"Y.BIN", false, {}},     {"HARD.BIN", false, {}}};
  std::vector<Job> jobs = PlanOutputs(inputs, false, "", false);
  EXPECT_EQ(jobs[0].Refusal, "the output X.COL would replace it");
  EXPECT_EQ(jobs[1].Refusal, "the output X.COL would replace the input X.COL");
  EXPECT_EQ(jobs[2].Refusal, "");
  EXPECT_EQ(jobs[3].Refusal, "the output LINK.COL would replace the input Y.BIN");
  EXPECT_EQ(jobs[4].Refusal, "");
  EXPECT_EQ(jobs[5].Refusal, "the output HARD.COL would replace the input X.BIN");

  // Two images of one name into one directory.
  jobs = PlanOutputs({{"X.BIN", false, {}}, {"art/X.BIN", false, {}}}, true, "out", false);
  // The test creates no out directory, so the clash is between planned names: the earlier input
  // keeps the name and the later one is refused.
  EXPECT_EQ(jobs[0].Refusal, "");
  EXPECT_EQ(jobs[1].Refusal, "the output out/X.B&W would replace that of X.BIN");
}

}  // namespace
