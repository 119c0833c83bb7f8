// Decoding a colour file to a screen image: the DOS console model run over it.
#include "terminal_model/screen_decode.hpp"

#include "terminal_model/terminal_screen.hpp"

DecodedScreen Decode(std::span<const std::uint8_t> bytes) {
  const TerminalScreen screen = RunTerminal(kDosConsole, bytes);
  return {screen.Cells, screen.Seen.UnknownSequences};
}
