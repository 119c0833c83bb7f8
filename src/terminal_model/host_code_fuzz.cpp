// Fuzzes the hosts' readers with arbitrary bytes: the first byte picks the
// format, the rest is the file. On every terminal the screen must keep the
// cursor on it, and decode and verify must stay inside their arrays.
#include <cstdlib>
#include <span>

#include "terminal_model/screen_decode.hpp"
#include "terminal_model/screen_verify.hpp"
#include "terminal_model/terminal_runs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto format = static_cast<HostFormat>(data[0] % kHostFormats.size());
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  for (const TerminalPolicy* policy : {&kDosConsole, &kBbsTerminal, &kXterm}) {
    const TerminalScreen screen = RunTerminal(*policy, bytes, format);
    const int lastColumn = policy->DeferredWrap ? kScreenColumns : kScreenColumns - 1;
    if (screen.Cursor.Column < 0 || screen.Cursor.Column > lastColumn || screen.Cursor.Row < 0 ||
        screen.Cursor.Row >= kScreenRows) {
      std::abort();
    }
  }
  ScreenImage image{};
  for (std::size_t i = 0; i < bytes.size() && i < image.size(); ++i) image[i] = bytes[i] ^ 0x55;
  const VerifyResult result = Verify(bytes, image, data[0] % 27, format);
  if (result.Bbs.Differing < 0 || result.Bbs.Differing > kScreenCells) std::abort();
  if (VerifyMessage("F.PIP", result).empty()) std::abort();
  (void)Decode(bytes, format);
  return 0;
}
