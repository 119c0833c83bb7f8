// Holds the platform the program runs on.
#include "platform/pc/platform.hpp"

#include <cassert>

namespace {
Platform* gPlatform = nullptr;
}

void SetPlatform(Platform* platform) {
  gPlatform = platform;
}

Platform& CurrentPlatform() {
  assert(gPlatform != nullptr && "no platform installed");
  return *gPlatform;
}

void PlatformTick() {
  if (gPlatform != nullptr) gPlatform->Tick();
}
