// Reading an input within its kind's bound, and the refusals' words.
#include "cli/input_read.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/image_acceptance.hpp"

namespace fs = std::filesystem;

namespace {

TEST(ReadInputFile, EachKindHasItsBoundAndItsWords) {
  // mkdtemp replaces the six X's inside the string it is given, so the pattern has to be a
  // writable string and not a literal.
  std::string pattern = (fs::temp_directory_path() / "veltrane-read-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path largest = dir / "LARGEST.BIN";
  const fs::path over = dir / "OVER.BIN";
  std::ofstream(largest, std::ios::binary) << std::string(kLargestImageFile, 'x');
  std::ofstream(over, std::ios::binary) << std::string(kLargestImageFile + 1, 'x');

  InputBytes read = ReadInputFile(largest.string(), ScreenImageInput());
  EXPECT_EQ(read.Failure, "");
  EXPECT_EQ(read.Bytes.size(), kLargestImageFile);
  // One byte over the bound is enough for a refusal, and a refused read hands back no bytes at
  // all.
  read = ReadInputFile(over.string(), ScreenImageInput());
  EXPECT_EQ(read.Failure, "too large for a screen image (more than 20454 bytes)");
  EXPECT_TRUE(read.Bytes.empty());
  // The same file is no size at all for a colour file.
  EXPECT_EQ(ReadInputFile(over.string(), ColourFileInput()).Failure, "");
  // /dev/zero never ends, so it has to be refused for what it is and not for its size.
  EXPECT_EQ(ReadInputFile("/dev/zero", ColourFileInput()).Failure, "not a regular file (a device)");
  EXPECT_EQ(ReadInputFile((dir / "NONE").string(), GraphicsTableInput()).Failure, "not found");
  // 2^33 is 8589934592, beyond 32 bits, so the words expected below also show that the size is not
  // cut short.
  fs::resize_file(over, std::uintmax_t{1} << 33);
  EXPECT_EQ(ReadInputFile(over.string(), ColourFileInput()).Failure,
            "too large for a colour file (8589934592 bytes)");
  fs::remove_all(dir);
}

}  // namespace
