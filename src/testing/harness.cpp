// The test harness over the headless platform.
#include "testing/harness.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/conversion_state.hpp"
#include "dialog/main_driver.hpp"
#include "platform/video_memory.hpp"
#include "testing/program_state.hpp"

// Gives a test a fresh program state and a temporary working directory, then reads the results
// back. The screen readers look into the active video page, so they show what the last run left
// there, and the file helpers work on paths under dir_.
Harness::Harness(std::uint8_t videoMode) {
  ResetProgramState(Pc, videoMode);
  previous_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  dir_ = made != nullptr ? made : pattern;
  std::filesystem::current_path(dir_);
}

Harness::~Harness() {
  // Run can come back with a stage stopped midway, its files still open; a handle of 0 or more
  // marks one to close.
  if (Dialog.OutFile.Handle >= 0) DosTextClose(Dialog.OutFile);
  if (Dialog.ImageFile.Handle >= 0) DosClose(Dialog.ImageFile);
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(dir_, ignored);
  // Pc is destroyed after this body, so the installed pointer to it has to go first.
  SetPlatform(nullptr);
}

Outcome Harness::RunProgram() {
  // The leading :: picks the free function, not this member of the same name.
  return Run([] { ::RunProgram(); });
}

std::uint8_t Harness::Char(int column, int row) const {
  return ActivePage()[CellOffset(column, row)];
}

std::uint8_t Harness::Attr(int column, int row) const {
  return ActivePage()[CellOffset(column, row) + 1];
}

std::string Harness::Text(int column, int row, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(Char(column + i, row));
  return text;
}

std::string Harness::Screen() const {
  std::string screen;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      std::uint8_t ch = Char(column, row);
      // Code 65 stays 'A' but 177 becomes '.'; Text keeps the exact bytes.
      screen += ch >= 32 && ch < 127 ? static_cast<char>(ch) : '.';
    }
    screen += '\n';
  }
  return screen;
}

void Harness::WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  std::ofstream out(dir_ / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Harness::ReadFile(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  // A missing file gives an empty vector, as an empty file does; Exists tells them apart.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Harness::Exists(const std::string& name) const {
  return std::filesystem::exists(dir_ / name);
}

std::vector<std::uint8_t> UniformImage(std::uint8_t ch, std::uint8_t attr) {
  std::vector<std::uint8_t> image(4000);
  // Character and attribute alternate, so 4000 bytes make 2000 cells, 80 by 25.
  for (std::size_t i = 0; i < image.size(); i += 2) {
    image[i] = ch;
    image[i + 1] = attr;
  }
  return image;
}
