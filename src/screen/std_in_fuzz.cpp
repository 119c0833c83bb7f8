// Fuzzes the integer and string reads of standard input: arbitrary
// redirected input, read as a mix of names and numbers chosen by the input's
// first byte. Any end but a malformed-number report is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/conversion_state.hpp"
#include "platform/pc/terminal_headless.hpp"
#include "screen/console.hpp"
#include "screen/std_in.hpp"
#include "testing/pc_fixture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static HeadlessPlatform pc;
  pc = HeadlessPlatform{};
  ResetMachine(pc, 3, {ResetDialog, ResetConsole, ResetLineInput});
  std::uint8_t plan = data[0];
  pc.RedirectStdIn(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    for (int i = 0; i < 64; ++i) {
      if ((plan >> (i % 8)) & 1) {
        FixedString<14> name;
        StdInReadString(name);
        if (name.Length() > 14) std::abort();
      } else {
        StdInReadInt();
      }
      if ((plan & 0x80) != 0 && i % 3 == 0) StdInReopen();
    }
  } catch (const ProgramEnded& end) {
    if (end.Code != 106) std::abort();
  }
  return 0;
}
