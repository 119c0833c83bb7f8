// Fuzzes the terminal models with arbitrary bytes: both screens, decode and
// verify against an image taken from the input must stay inside their
// arrays and keep the cursor on the screen (column 80 only while a wrap waits),
// and the four screens read at once must be the ones each shows alone.
#include <array>
#include <cstdlib>
#include <span>

#include "terminal_model/screen_decode.hpp"
#include "terminal_model/screen_verify.hpp"
#include "terminal_model/terminal_runs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const TerminalPolicy* policy : kVerifyTerminals) {
    const TerminalScreen screen = RunTerminal(*policy, bytes);
    const int lastColumn = policy->DeferredWrap ? kScreenColumns : kScreenColumns - 1;
    if (screen.Cursor.Column < 0 || screen.Cursor.Column > lastColumn || screen.Cursor.Row < 0 ||
        screen.Cursor.Row >= kScreenRows) {
      std::abort();
    }
  }
  const auto format = static_cast<HostFormat>(size > 1 ? data[1] % 6 : 0);
  const std::array<TerminalScreen, 4> all = RunTerminals(kVerifyTerminals, bytes, format);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!(all[i] == RunTerminal(*kVerifyTerminals[i], bytes, format))) std::abort();
  }
  ScreenImage image{};
  const std::size_t n = size < image.size() ? size : image.size();
  for (std::size_t i = 0; i < n; ++i) image[i] = data[size - 1 - i];
  const int rows = size > 0 ? data[0] % 27 : 25;
  const VerifyResult result = Verify(bytes, image, rows);
  if (result.Dos.Differing < 0 || result.Dos.Differing > kScreenCells) std::abort();
  if (VerifyMessage("F.COL", result).empty()) std::abort();
  (void)Decode(bytes);
  return 0;
}
