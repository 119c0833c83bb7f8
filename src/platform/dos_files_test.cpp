// File sizes as the image intake sees them, including files that do not
// tell their size (/proc reports 0 for files that read on for pages).
#include "platform/dos_files.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
  auto path = std::filesystem::temp_directory_path() / "veltrane_dos_files_test.bin";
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

}  // namespace
