// veltrane_encode: runs the colour encoder (and, when asked, the framing
// tail) over a screen image on the headless platform and writes the .COL
// file, so the decoder and end-to-end tests can make reference files without
// a terminal.
//
// Usage: veltrane_encode IMAGE OUT.COL ACTIVE_LINES clear|home|none [--tail KEYS]
//   KEYS are the keys the tail's questions get, e.g. "Y", "N" or "Y1\r".
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/conversion_state.hpp"
#include "dialog/framing.hpp"
#include "dialog/harness/harness.hpp"
#include "encoder/screen_encoder.hpp"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: veltrane_encode IMAGE OUT.COL ACTIVE_LINES clear|home|none [--tail KEYS]\n");
  return 2;
}

// Runs a stage; false (with a message) unless it returned.
bool Ran(Harness& h, void (*stage)(), const char* name, int& code) {
  Outcome out = h.Run(stage);
  if (out.How == Outcome::Kind::Returned) return true;
  if (out.Waiting()) {
    std::fprintf(stderr, "veltrane_encode: %s waits for more keys\n", name);
    code = 3;
  } else {
    std::fprintf(stderr, "veltrane_encode: %s", out.Report.c_str());
    code = out.Code;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 7) return Usage();
  const std::string form = argv[4];
  if (form != "clear" && form != "home" && form != "none") return Usage();
  const bool tail = argc == 7;
  if (tail && std::string(argv[5]) != "--tail") return Usage();
  char* end = nullptr;
  long rows = std::strtol(argv[3], &end, 10);
  if (*end != '\0') return Usage();

  std::ifstream in(argv[1], std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in || bytes.size() < 4000 || bytes.size() > 4096) {
    std::fprintf(stderr, "veltrane_encode: %s is not a 4000-byte screen image\n", argv[1]);
    return 1;
  }
  // The harness works in a scratch directory of its own.
  const std::string out = std::filesystem::absolute(argv[2]).string();

  Harness h;
  for (std::size_t i = 0; i < 4000; ++i) Dialog.Image[i] = static_cast<std::uint8_t>(bytes[i]);
  Dialog.ActiveLines = static_cast<std::int16_t>(rows);
  Dialog.ClearFirst = form == "clear";
  Dialog.HomeFirst = form == "home";
  if (int rc = DosTextCreate(out, Dialog.OutFile); rc != 0) {
    std::fprintf(stderr, "veltrane_encode: cannot create %s (error %d)\n", out.c_str(), rc);
    return 1;
  }
  int code = 0;
  if (!Ran(h, EncodeScreen, "EncodeScreen", code)) return code;
  if (tail) {
    h.Type(argv[6]);
    if (!Ran(h, WriteFramingTail, "WriteFramingTail", code)) return code;
  }
  return DosTextClose(Dialog.OutFile) == 0 ? 0 : 1;
}
