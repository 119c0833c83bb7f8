// Forwards standard input to the platform.
#include "platform/std_input.hpp"

#include "platform/platform.hpp"

bool StdInIsTerminal() {
  return CurrentPlatform().StdInIsTerminal();
}

int StdInReadByte() {
  return CurrentPlatform().StdInReadByte();
}
