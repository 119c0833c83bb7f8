// Decoding a colour file to a screen image: the DOS console model run over it.
#include "terminal_model/screen_decode.hpp"

#include "terminal_model/terminal_runs.hpp"

DecodedScreen Decode(std::span<const std::uint8_t> bytes, HostFormat format) {
  const TerminalScreen screen = RunTerminal(kDosConsole, bytes, format);
  return {screen.Cells, screen.Seen.UnknownSequences};
}
