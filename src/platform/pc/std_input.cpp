// Forwards standard input to the platform.
#include "platform/pc/std_input.hpp"

#include "platform/pc/platform.hpp"

bool StdInIsTerminal() {
  return CurrentPlatform().StdInIsTerminal();
}

int StdInReadByte() {
  return CurrentPlatform().StdInReadByte();
}
