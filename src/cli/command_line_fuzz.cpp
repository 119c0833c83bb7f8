// Fuzzes the command line's arguments and inputs: random option lists over a
// small tree of crafted files (good, short and wide images, a colour file, a
// picture-named image, a directory with a link to /dev/zero, a name with
// escapes). No FIFO is among them: the end-to-end tests hold those. Every run
// must end with a known exit code, leave every input it named unchanged, and
// every mistake of the options must be in the program's own words.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/options.hpp"
#include "platform/host/host_files.hpp"

namespace fs = std::filesystem;

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

const char* const kWords[] = {"--colour",
                              "--bw",
                              "--lines",
                              "--clear",
                              "--home",
                              "--menu",
                              "--up",
                              "--graphics",
                              "-o",
                              "--utf8",
                              "--sauce",
                              "-q",
                              "--verify",
                              "--verify-only",
                              "--against",
                              "--decode",
                              "--png",
                              "--force",
                              "--help",
                              "-",
                              "--lines=3",
                              "--bw=1",
                              "--bogus",
                              "3",
                              "25",
                              "-5",
                              "auto",
                              "x",
                              "ascii",
                              "G.TXT",
                              "out",
                              "",
                              "A.BIN",
                              "S.BIN",
                              "T.BIN",
                              "P.png",
                              "A.COL",
                              "d",
                              "d2",
                              "MISSING",
                              "/dev/zero",
                              "/dev/null",
                              "\x1b]0;t\x07.BIN",
                              "MY.PIC.BIN",
                              "out/A.COL"};

std::map<std::string, std::string> Tree() {
  std::string image(4000, '\0');
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<char>(i % 2 ? 0x1F : 'A' + i % 26);
  std::string record(128, ' ');
  record.replace(0, 7, "SAUCE00");
  record[90] = static_cast<char>(4000 & 0xFF), record[91] = static_cast<char>(4000 >> 8);
  record[92] = record[93] = '\0';
  record[94] = 5, record[95] = 80, record[104] = 0;
  return {{"A.BIN", image},
          {"S.BIN", image + "\x1a" + record},
          {"T.BIN", image.substr(0, 99)},
          {"P.png", image},
          {"A.COL", "\x1b[2J\x1b[1;33mHello\r\n"},
          {"d/X.BIN", image},
          {"d2/X.BIN", image},
          {"MY.PIC.BIN", image},
          {"\x1b]0;t\x07.BIN", image},
          {"G.TXT", "176 #\n177 #\n"}};
}

void Reset(const std::map<std::string, std::string>& tree) {
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : tree) {
    if (fs::path(name).has_parent_path()) fs::create_directories(fs::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << bytes;
  }
  fs::create_symlink("/dev/zero", "d/Z.BIN");
}

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The words the option library would use; none may reach the user.
void CheckOwnWords(const std::string& err) {
  for (const char* foreign : {"required", "Expected", "excludes", "requires", "not expected",
                              "At Most", "At least", "disallowed", "not understood"}) {
    Check(err.find(foreign) == std::string::npos);
  }
  for (std::size_t i = 0; i + 1 < err.size(); ++i) {
    Check(static_cast<unsigned char>(err[i]) >= 0x20 || err[i] == '\n');
  }
}

// The tree's directory; each input runs in it, and libFuzzer, with its
// corpus named relative to where it started, between the inputs stays there.
fs::path treeDir;

// While it lives, the working directory is the tree's.
class InTree {
 public:
  InTree() : home_(fs::current_path()) { fs::current_path(treeDir); }
  ~InTree() { fs::current_path(home_); }
  InTree(const InTree&) = delete;
  InTree& operator=(const InTree&) = delete;

 private:
  fs::path home_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string dir = (fs::temp_directory_path() / "veltrane-cli-fuzz-XXXXXX").string();
  Check(mkdtemp(dir.data()) != nullptr);
  treeDir = dir;
  // The tree goes when the fuzzer ends its run.
  std::atexit([] {
    std::error_code error;
    fs::remove_all(treeDir, error);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::map<std::string, std::string> tree = Tree();
  InTree here;
  Reset(tree);
  std::vector<const char*> argv = {"veltrane"};
  for (std::size_t i = 0; i < size && argv.size() < 14; ++i) {
    argv.push_back(kWords[data[i] % (sizeof kWords / sizeof kWords[0])]);
  }
  if (argv.size() == 1) return 0;
  const int argc = static_cast<int>(argv.size());
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv.data());
  CheckOwnWords(parsed.Err);
  Check(std::freopen(size % 2 ? "A.BIN" : "A.COL", "rb", stdin) != nullptr);
  int code = 0;
  {
    HostStdoutSilenced silenced(true);
    code = RunCommandLine(argc, argv.data());
  }
  Check(code >= 0 && code <= 3);
  for (const auto& [name, bytes] : tree) {
    const std::string top = name.substr(0, name.find('/'));
    for (std::size_t i = 1; i < argv.size(); ++i) {
      if (argv[i] == top || argv[i] == name) Check(Content(name) == bytes);
    }
  }
  return 0;
}
