// File sizes as the image intake sees them, including files that do not
// tell their size (/proc reports 0 for files that read on for pages); the
// DOS errors of failed opens; an output that is a FIFO with a slow reader.
#include "platform/pc/dos_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/pc/run_error.hpp"
#include "platform/pc/terminal_headless.hpp"
#include "testing/scratch_dir.hpp"

namespace {

struct Measured {
  int Got = 0;
  long Size = 0;
};

// Reads the first 4000 bytes, as the intake does, then asks the size.
Measured ReadThenSize(const std::string& path) {
  DosFile file;
  EXPECT_EQ(DosOpenRead(path, file), 0) << path;
  static std::uint8_t buffer[4000];
  Measured m;
  EXPECT_EQ(DosRead(file, buffer, 4000, m.Got), 0) << path;
  EXPECT_EQ(DosFileSize(file, m.Size), 0) << path;
  EXPECT_EQ(DosClose(file), 0);
  return m;
}

TEST(DosFiles, SizeOfAFileThatTellsIt) {
  auto path = std::filesystem::temp_directory_path() /
              ("veltrane_dos_files_test." + std::to_string(getpid()) + ".bin");
  for (std::size_t length : {4000u, 4096u, 4097u}) {
    std::ofstream(path, std::ios::binary) << std::string(length, 'x');
    Measured m = ReadThenSize(path.string());
    EXPECT_EQ(m.Got, 4000);
    EXPECT_EQ(m.Size, static_cast<long>(length));
  }
  std::filesystem::remove(path);
}

TEST(DosFiles, SizeOfAProcFileIsWhatCanBeRead) {
  // This process's memory map: far more than 4096 bytes, size reported as 0.
  ASSERT_EQ(std::filesystem::file_size("/proc/self/smaps"), 0u);
  Measured big = ReadThenSize("/proc/self/smaps");
  EXPECT_EQ(big.Got, 4000);
  EXPECT_GT(big.Size, 4096);
  // A short one: its size is what was read.
  Measured small = ReadThenSize("/proc/self/stat");
  EXPECT_GT(small.Got, 0);
  EXPECT_LT(small.Got, 4000);
  EXPECT_EQ(small.Size, small.Got);
}

TEST(DosFiles, FailedOpensGiveTheirDosErrors) {
  auto dir = std::filesystem::temp_directory_path() /
             ("veltrane_dos_errors_test." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string missing = (dir / "MISSING.BIN").string();
  const std::string noDir = (dir / "NODIR" / "X.BIN").string();
  struct Case {
    std::string Name;
    RunErrorCode Read;
    RunErrorCode Create;
  } cases[] = {
      {missing, RunErrorCode::FileNotFound, RunErrorCode::AccessDenied},
      {noDir, RunErrorCode::FileNotFound, RunErrorCode::PathNotFound},
      {dir.string(), RunErrorCode::FileNotFound, RunErrorCode::AccessDenied},
      {std::string(300, 'N'), RunErrorCode::PathNotFound, RunErrorCode::PathNotFound},
  };
  // A file that cannot be created where creating is refused: a read-only directory.
  std::filesystem::permissions(
      dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  for (const Case& c : cases) {
    DosFile file;
    EXPECT_EQ(DosOpenRead(c.Name, file), static_cast<int>(c.Read)) << c.Name;
    DosTextFile out;
    int created = DosTextCreate(c.Name, out);
    if (created == 0) DosTextClose(out);
    // Root may create in a read-only directory; everyone else is refused.
    if (c.Name != missing || geteuid() != 0) {
      EXPECT_EQ(created, static_cast<int>(c.Create)) << c.Name;
    }
  }
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  std::filesystem::remove_all(dir);
}

std::string Contents(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Listing() {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names += entry.path().filename().string() + " ";
  }
  return names;
}

// The output takes its name only when closed whole: a write that fails (a
// file-size limit, as a full disk) or an output dropped half-way keeps the
// earlier file and leaves nothing else; a whole one replaces it, keeping its
// permissions.
TEST(DosFiles, AnOutputReplacesTheEarlierFileOnlyWhenWhole) {
  ScratchDir scratch;
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "an earlier file" : "no earlier file");
    std::filesystem::remove("OUT.COL");
    if (earlier) {
      std::ofstream("OUT.COL") << "earlier";
      chmod("OUT.COL", 0640);
    }
    const std::string before = Listing();
    {
      FileSizeLimit limit(3000);
      DosTextFile file;
      ASSERT_EQ(DosTextCreate("OUT.COL", file), 0);
      EXPECT_EQ(DosTextWrite(file, std::string(2000, 'a')), 0);
      EXPECT_EQ(DosTextWrite(file, std::string(2000, 'b')),
                static_cast<int>(RunErrorCode::DiskWriteError));
      DosTextDiscard(file);
    }
    EXPECT_EQ(Listing(), before);
    if (earlier) {
      EXPECT_EQ(Contents("OUT.COL"), "earlier");
    }

    DosTextFile file;
    ASSERT_EQ(DosTextCreate("OUT.COL", file), 0);
    ASSERT_EQ(DosTextWrite(file, "new\r\n"), 0);
    EXPECT_EQ(Contents("OUT.COL"), earlier ? "earlier" : "");  // not yet in place
    ASSERT_EQ(DosTextClose(file), 0);
    EXPECT_EQ(Contents("OUT.COL"), "new\r\n");
    EXPECT_EQ(Listing(), "OUT.COL ");
    struct stat st {};
    ASSERT_EQ(stat("OUT.COL", &st), 0);
    if (earlier) {
      EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
  }
}

// A new FIFO of this process's own (the shuffled run and the single tests
// run side by side), for a reader to open.
std::filesystem::path FifoPath(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid()));
  std::filesystem::remove(path);
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
  return path;
}

// A FIFO whose reader comes late and reads slowly takes the whole text: the
// writes wait, as for a slow disk, instead of failing when the pipe is full.
TEST(DosFiles, AFifoWithASlowReaderTakesEverything) {
  const std::filesystem::path path = FifoPath("veltrane_dos_fifo_test");
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  DosTextFile out;
  ASSERT_EQ(DosTextCreate(path.string(), out), 0);
  ASSERT_EQ(fcntl(reader, F_SETFL, 0), 0);
  std::string received;
  std::thread slow([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    char buffer[4096];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(n));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // Several times what a pipe holds.
  const std::string text(300 * 1024, 'c');
  EXPECT_EQ(DosTextWrite(out, text), 0);
  EXPECT_EQ(DosTextClose(out), 0);
  slow.join();
  close(reader);
  EXPECT_EQ(received.size(), text.size());
  std::filesystem::remove(path);
}

// A reader that never reads: the write waits with the platform ticking, where
// Ctrl-C and the signals end the program (here, a tick that throws).
TEST(DosFiles, AStalledFifoKeepsThePlatformTicking) {
  struct Stop {};
  struct Ticking : HeadlessPlatform {
    int Ticks = 0;
    void Tick() override {
      if (++Ticks == 20) throw Stop{};
    }
  } platform;
  const std::filesystem::path path = FifoPath("veltrane_dos_stalled_fifo_test");
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  DosTextFile out;
  ASSERT_EQ(DosTextCreate(path.string(), out), 0);
  SetPlatform(&platform);
  EXPECT_THROW(DosTextWrite(out, std::string(300 * 1024, 's')), Stop);
  SetPlatform(nullptr);
  EXPECT_EQ(platform.Ticks, 20);
  DosTextClose(out);
  close(reader);
  std::filesystem::remove(path);
}

}  // namespace
