// The command line's host file access: what is refused unread, the bound on
// every read, and outputs that keep or replace what is there.
#include "platform/host/host_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/host/host_signals.hpp"

namespace {

// Runs host file access against real files, FIFOs, links, devices and pipes, each test in a
// temporary directory made before it and removed after it. The reading tests check how Error,
// TooLarge, Size and Bytes agree when a limit, a wrong kind of file or a signal stops the read.
// Two of them swap standard input, which the whole process shares, and put the saved descriptor
// back before their checks. The last two write or compare files by path.
class HostFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the chosen name over the X's in place.
    char pattern[] = "/tmp/veltrane-host-files.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  // A symbolic link is removed as itself, so a link to /dev/zero leaves the device alone.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Make(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A missing file gives an empty string too, just as an empty one does.
  static std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::string dir_;
};

TEST_F(HostFiles, ReadsARegularFileUpToTheLimit) {
  const std::string path = Make("A.BIN", std::string(4000, 'x'));
  for (std::size_t limit : {4000u, 4001u, 65536u}) {
    HostRead read = HostReadFile(path, limit);
    EXPECT_EQ(read.Error, 0);
    EXPECT_FALSE(read.TooLarge);
    EXPECT_EQ(read.Bytes.size(), 4000u);
    EXPECT_EQ(read.Size, 4000u);
  }
  // One byte under the size: 4000 > 3999 is settled from fstat, so Size is the file's own and
  // Error stays 0.
  HostRead over = HostReadFile(path, 3999);
  EXPECT_EQ(over.Error, 0);
  EXPECT_TRUE(over.TooLarge);
  EXPECT_TRUE(over.Bytes.empty());
  EXPECT_EQ(over.Size, 4000u);
}

TEST_F(HostFiles, RefusesWhatIsNoRegularFileUnread) {
  const std::string fifo = dir_ + "/F.BIN";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = dir_ + "/Z.BIN";
  // The link is followed on opening, and the kind comes from the descriptor, so it is refused as
  // the device it leads to.
  ASSERT_EQ(symlink("/dev/zero", link.c_str()), 0);
  const struct {
    std::string Path;
    int Error;
  } kCases[] = {{fifo, kHostFifo},
                {"/dev/zero", kHostDevice},
                {link, kHostDevice},
                {dir_, kHostDirectory},
                {dir_ + "/none", ENOENT}};
  for (const auto& c : kCases) {
    HostRead read = HostReadFile(c.Path, 4096);
    EXPECT_EQ(read.Error, c.Error) << c.Path;
    EXPECT_TRUE(read.Bytes.empty()) << c.Path;
  }
  EXPECT_EQ(HostErrorText(kHostFifo), "not a regular file (a FIFO)");
  EXPECT_EQ(HostErrorText(kHostDevice), "not a regular file (a device)");
}

TEST_F(HostFiles, ASparseHugeFileIsRefusedBySizeAlone) {
  const std::string path = dir_ + "/SPARSE.BIN";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  // Sets the length to 4294967296 bytes without writing any, far past the limit of 1048576.
  ASSERT_EQ(ftruncate(fd, off_t{1} << 32), 0);
  close(fd);
  HostRead read = HostReadFile(path, 1 << 20);
  EXPECT_TRUE(read.TooLarge);
  EXPECT_EQ(read.Size, std::size_t{1} << 32);
}

TEST_F(HostFiles, AFileThatClaimsNoSizeIsReadOnlyToTheBound) {
  // /proc files say 0 bytes and hold more.
  HostRead read = HostReadFile("/proc/self/maps", 16);
  ASSERT_EQ(read.Error, 0);
  EXPECT_TRUE(read.TooLarge);
  // With a size of 0 the read goes by the bound: 16 + 1 bytes are asked for, and the 17th proves
  // there is more. Size is here what was read, not the file's length.
  EXPECT_EQ(read.Size, 17u);
}

TEST_F(HostFiles, StandardInputIsBoundedToo) {
  const int saved = dup(STDIN_FILENO);
  const int zero = open("/dev/zero", O_RDONLY);
  ASSERT_GE(zero, 0);
  dup2(zero, STDIN_FILENO);
  close(zero);
  HostRead read = HostReadStdin(4096);
  dup2(saved, STDIN_FILENO);
  close(saved);
  EXPECT_EQ(read.Error, 0);
  EXPECT_TRUE(read.TooLarge);
  EXPECT_EQ(read.Size, 4097u);
}

// The test keeps the pipe's write end open, so the read sees neither bytes nor an end and only the
// signal can finish it. A signal that lands between the check and the poll is still seen when the
// 100 ms poll runs out.
TEST_F(HostFiles, ASilentStandardInputEndsOnAnInterrupt) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const int saved = dup(STDIN_FILENO);
  dup2(pipeFds[0], STDIN_FILENO);
  // Must come before the sender starts: without the handler SIGTERM would end the test process.
  HostWatchInterrupts();
  // The signal must reach this thread, the one that reads.
  std::thread sender([reader = pthread_self()] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(reader, SIGTERM);
  });
  HostRead read = HostReadStdin(4096);
  sender.join();
  dup2(saved, STDIN_FILENO);
  close(saved);
  close(pipeFds[0]);
  close(pipeFds[1]);
  EXPECT_EQ(HostInterruptSignal(), SIGTERM);
  EXPECT_EQ(read.Error, EINTR);
  // The noted number stays set for the whole process, and a later bounded read would return EINTR
  // at once.
  HostForgetInterrupt();
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(s, SIG_DFL);
}

TEST_F(HostFiles, CreateKeepsAnExistingFileAndReplaceDoesNot) {
  const std::string path = Make("OLD.png", "old");
  EXPECT_EQ(HostCreateFile(path, "new"), EEXIST);
  EXPECT_EQ(Content(path), "old");
  EXPECT_EQ(HostReplaceFile(path, "new"), 0);
  EXPECT_EQ(Content(path), "new");
  const std::string fresh = dir_ + "/NEW.png";
  EXPECT_EQ(HostCreateFile(fresh, "made"), 0);
  EXPECT_EQ(Content(fresh), "made");
  // Nothing but the two files: no temporary file is left behind.
  const auto entries = std::distance(std::filesystem::directory_iterator(dir_),
                                     std::filesystem::directory_iterator());
  // Temporary names start with a dot, which the iterator does not skip, so a leftover would count
  // as a third entry.
  EXPECT_EQ(entries, 2);
}

TEST_F(HostFiles, AFileHoldsOnlyExactlyItsOwnBytes) {
  const std::string bytes(40000, 'c');  // more than one piece of the comparison
  std::string last = bytes;
  // The comparison goes in pieces of 16384, 16384 and 7232 bytes, so only the third one differs.
  last.back() = 'd';
  const std::string same = Make("S.COL", bytes);
  ASSERT_EQ(symlink(same.c_str(), (dir_ + "/L.COL").c_str()), 0);
  ASSERT_EQ(mkfifo((dir_ + "/F.COL").c_str(), 0600), 0);
  // The FIFO is paired with empty bytes so that its size cannot be what refuses it; its kind must.
  const struct {
    std::string Path;
    std::string Bytes;
    bool Holds;
  } cases[] = {
      {same, bytes, true},
      {same, last, false},              // the same size, its last byte not
      {same, bytes.substr(1), false},   // shorter
      {same, bytes + "x", false},       // longer
      {Make("E.COL", ""), "", true},    // empty and empty
      {dir_ + "/L.COL", bytes, false},  // a link is not the file itself
      {dir_ + "/F.COL", "", false},     // a FIFO, never waited on
      {dir_, "", false},                // a directory
      {dir_ + "/missing.COL", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HostFileHolds(c.Path, c.Bytes), c.Holds) << c.Path;
}

}  // namespace
