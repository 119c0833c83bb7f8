// The keyboard queue: turns the platform's key events into the PC's two-step
// codes for keys without a character.
#include "platform/pc/keyboard.hpp"

#include "platform/pc/platform.hpp"

namespace {
bool gScanPending = false;
std::uint8_t gPendingScan = 0;
}  // namespace

std::uint8_t KeyboardRead() {
  if (gScanPending) {
    gScanPending = false;
    return gPendingScan;
  }
  KeyEvent key = CurrentPlatform().ReadKey();
  if (!key.Extended) return key.Code;
  gScanPending = true;
  gPendingScan = key.Code;
  return 0;
}

void KeyboardReset() {
  gScanPending = false;
}
