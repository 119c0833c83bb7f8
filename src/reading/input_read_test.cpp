// Reading an input within its kind's bound, and the refusals' words.
#include "reading/input_read.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "reading/image_acceptance.hpp"

namespace fs = std::filesystem;

namespace {

// Writes real files into a fresh temporary directory and reads them back through ReadInputFile, so
// each kind's bound and the refusal's exact words are checked together. One file sits exactly on
// the picture bound and the other a byte past it; both are read again later as other kinds.
TEST(ReadInputFile, EachKindHasItsBoundAndItsWords) {
  std::string pattern = (fs::temp_directory_path() / "veltrane-read-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the pattern has to be a writable string.
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path largest = dir / "LARGEST.BIN";
  const fs::path over = dir / "OVER.BIN";
  std::ofstream(largest, std::ios::binary) << std::string(kLargestPictureFile, 'x');
  std::ofstream(over, std::ios::binary) << std::string(kLargestPictureFile + 1, 'x');

  InputBytes read = ReadInputFile(largest.string(), PictureInput());
  EXPECT_EQ(read.Failure, "");
  EXPECT_EQ(read.Bytes.size(), kLargestPictureFile);
  read = ReadInputFile(over.string(), PictureInput());
  EXPECT_EQ(read.Failure, "too large for a picture (more than 1048576 bytes)");
  EXPECT_TRUE(read.Bytes.empty());
  // A file well within a picture's bound is too large for a graphics table.
  EXPECT_EQ(ReadInputFile(largest.string(), GraphicsTableInput()).Failure,
            "too large for a graphics table (1048576 bytes)");
  EXPECT_EQ(ReadInputFile("/dev/zero", ColourFileInput()).Failure, "not a regular file (a device)");
  EXPECT_EQ(ReadInputFile((dir / "NONE").string(), GraphicsTableInput()).Failure, "not found");
  // 1 << 33 is 8589934592, a size that does not fit in 32 bits, reached without writing the data.
  fs::resize_file(over, std::uintmax_t{1} << 33);
  EXPECT_EQ(ReadInputFile(over.string(), ColourFileInput()).Failure,
            "too large for a colour file (8589934592 bytes)");
  fs::remove_all(dir);
}

}  // namespace
