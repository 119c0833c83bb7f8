// The headless PC fixture and the reset of the machine under it.
#include "testing/pc_fixture.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/pc/keyboard.hpp"
#include "platform/pc/video_memory.hpp"

namespace {
// Held from the constructor to the last line of the destructor, because the installed platform,
// the video memory and the working directory belong to the whole process.
bool gFixtureAlive = false;
// The live fixture's scratch directory: a second fixture ends the process,
// and that directory goes first, since no destructor will remove it.
std::filesystem::path gAliveDir;
}  // namespace

void ResetMachine(Platform& platform, std::uint8_t videoMode,
                  std::initializer_list<LayerReset> layers) {
  SetPlatform(&platform);
  ResetVideo(videoMode);
  KeyboardReset();
  for (LayerReset reset : layers) reset();
}

PcFixture::PcFixture(std::uint8_t videoMode, std::initializer_list<LayerReset> layers)
    : layers_(layers) {
  if (gFixtureAlive) {
    std::fputs("PcFixture: a second fixture while one is alive; they would share the state\n",
               stderr);
    std::error_code ignored;
    std::filesystem::remove_all(gAliveDir, ignored);
    std::abort();
  }
  gFixtureAlive = true;
  ResetMachine(Pc, videoMode, layers);
  previous_ = std::filesystem::current_path();
  // mkdtemp overwrites the six X's in place, so the path needs a writable string of its own.
  std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  dir_ = made != nullptr ? made : pattern;
  gAliveDir = dir_;
  std::filesystem::current_path(dir_);
}

PcFixture::~PcFixture() {
  // The layers go first, while the platform is still installed and the scratch directory still
  // exists.
  for (LayerReset reset : layers_) reset();
  // Step out before the removal, or the process would be left in a deleted working directory.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // A test may have taken away rights on the directory; without owner access its entries could not
  // be deleted. The error_code overloads keep a failure here from throwing out of the destructor.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(dir_, ignored);
  SetPlatform(nullptr);
  gFixtureAlive = false;
}

std::uint8_t PcFixture::Char(int column, int row) const {
  return ActivePage()[CellOffset(column, row)];
}

std::uint8_t PcFixture::Attr(int column, int row) const {
  // A cell is two bytes, the character and then its attribute.
  return ActivePage()[CellOffset(column, row) + 1];
}

std::string PcFixture::Text(int column, int row, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(Char(column + i, row));
  return text;
}

std::string PcFixture::Screen() const {
  std::string screen;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      std::uint8_t ch = Char(column, row);
      // Only 32 to 126 print as themselves: 0xDB becomes a dot here, while Text keeps it.
      screen += ch >= 32 && ch < 127 ? static_cast<char>(ch) : '.';
    }
    screen += '\n';
  }
  return screen;
}

void PcFixture::WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  // An existing file of that name is replaced.
  std::ofstream out(dir_ / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> PcFixture::ReadFile(const std::string& name) const {
  // A file that cannot be opened reads as empty; Exists tells a missing file from an empty one.
  std::ifstream in(dir_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool PcFixture::Exists(const std::string& name) const {
  return std::filesystem::exists(dir_ / name);
}
