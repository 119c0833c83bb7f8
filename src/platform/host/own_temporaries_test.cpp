// Temporary names a later run removes: only those whose process is gone and
// whose lock no one holds, only names of the program's own form, and outputs
// written, replaced or refused leave none.
#include "platform/host/own_temporaries.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/host_files.hpp"

namespace {

namespace fs = std::filesystem;

class OwnTemporaries : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veltrane-own-temporaries.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Make(const std::string& name) const { std::ofstream(dir_ + name) << "left"; }
  bool There(const std::string& name) const { return fs::exists(dir_ + name); }
  // The hidden files in the directory.
  int Hidden() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
      count += entry.path().filename().string()[0] == '.' ? 1 : 0;
    return count;
  }

  std::string dir_;
};

// The number of a process that has ended.
long GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(OwnTemporaryNames, AreBesideTheTargetAndTellTheirProcess) {
  const std::string name = HostTemporaryBeside("out/A.COL");
  ASSERT_EQ(name.substr(0, 11), "out/.A.COL.");
  EXPECT_EQ(HostTemporaryOwner(name.substr(4)), getpid());
  EXPECT_NE(HostTemporaryBeside("out/A.COL"), HostTemporaryBeside("out/A.COL"));
  // A name as long as a name may be still leaves room for the mark.
  const std::string longest = HostTemporaryBeside(std::string(NAME_MAX, 'x'));
  EXPECT_LE(longest.size(), std::size_t{NAME_MAX});
  EXPECT_EQ(HostTemporaryOwner(longest), getpid());
  struct Case {
    const char* Name;
    long Owner;
  } cases[] = {
      {".A.COL.veltrane-123-4", 123}, {".A.veltrane-7-0", 7},
      {".veltrane-123-4", 0},          // no name before the mark
      {"A.COL.veltrane-123-4", 0},     // not hidden
      {".A.COL.5114.32", 0},           // anyone's name
      {".A.COL.veltrane-12x-4", 0},    // not a number
      {".A.COL.veltrane-123-", 0},     // no counter
      {".A.COL.veltrane--4", 0},       // no process
      {".A.COL.veltrane-123-4.x", 0},  // something after
  };
  for (const Case& c : cases) EXPECT_EQ(HostTemporaryOwner(c.Name), c.Owner) << c.Name;
}

TEST_F(OwnTemporaries, ThoseOfProcessesGoneAreRemovedAndNoOthers) {
  const std::string gone = std::to_string(GonePid());
  const std::string alive = std::to_string(getppid());
  Make(".A.COL.veltrane-" + gone + "-0");                         // a killed run's
  Make(".B.COL.veltrane-" + gone + "-17");                        // another of its
  Make(".C.COL.veltrane-" + alive + "-0");                        // a running process's
  Make(".D.COL." + gone + ".0");                                  // not of the program's form
  Make("E.COL.veltrane-" + gone + "-0");                          // not hidden
  fs::create_directory(dir_ + ".F.COL.veltrane-" + gone + "-0");  // no file
  // Held by a process whose number this one cannot see (another PID
  // namespace): the lock keeps it.
  Make(".G.COL.veltrane-" + gone + "-1");
  const int held = open((dir_ + ".G.COL.veltrane-" + gone + "-1").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  // Two pipes: the holder says it holds the lock, then waits for the end of
  // the other.
  int locked[2], done[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    // A lock of another open file description: flock is by description.
    const int own = open((dir_ + ".G.COL.veltrane-" + gone + "-1").c_str(), O_RDONLY);
    flock(own, LOCK_EX);
    close(done[1]);
    char go = 0;
    (void)!write(locked[1], &go, 1);
    (void)!read(done[0], &go, 1);  // until the parent closes its end
    _exit(0);
  }
  close(done[0]);
  close(locked[1]);
  char ready = 0;
  ASSERT_EQ(read(locked[0], &ready, 1), 1);
  close(held);

  HostClearLeftovers(dir_);
  EXPECT_FALSE(There(".A.COL.veltrane-" + gone + "-0"));
  EXPECT_FALSE(There(".B.COL.veltrane-" + gone + "-17"));
  EXPECT_TRUE(There(".C.COL.veltrane-" + alive + "-0"));
  EXPECT_TRUE(There(".D.COL." + gone + ".0"));
  EXPECT_TRUE(There("E.COL.veltrane-" + gone + "-0"));
  EXPECT_TRUE(There(".F.COL.veltrane-" + gone + "-0"));
  EXPECT_TRUE(There(".G.COL.veltrane-" + gone + "-1"));
  close(done[1]);
  close(locked[0]);
  waitpid(holder, nullptr, 0);
}

// Writing into a directory clears it of a killed run's leftovers; and an
// output written anew, replacing, or refused leaves nothing beside it.
TEST_F(OwnTemporaries, OutputsLeaveNoneAndClearAKilledRunsOnes) {
  const std::string gone = std::to_string(GonePid());
  Make(".X.COL.veltrane-" + gone + "-3");
  ASSERT_EQ(HostCreateFile(dir_ + "A.COL", "new"), 0);
  EXPECT_FALSE(There(".X.COL.veltrane-" + gone + "-3"));
  ASSERT_EQ(HostReplaceFile(dir_ + "A.COL", "newer"), 0);
  ASSERT_EQ(HostReplaceFile(dir_ + "A.COL", "newest", true), 0);
  ASSERT_EQ(HostReplaceFile(dir_ + "B.COL", "fresh"), 0);
  EXPECT_EQ(HostCreateFile(dir_ + "A.COL", "refused"), EEXIST);
  EXPECT_EQ(Hidden(), 0);
  std::ifstream in(dir_ + "A.COL");
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "newest");
}

}  // namespace
