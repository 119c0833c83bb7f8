// The graphics usage scan: marks every code 128-255 that stands as a
// character somewhere in the loaded image.
#include "graphics/graphics_scan.hpp"

#include "common/conversion_state.hpp"
#include "graphics/graphics_state.hpp"

void ScanGraphicsChars() {
  for (bool& used : Graphics.CharUsed.Entries) used = false;
  for (int i = 0; i < kImageBytes; i += 2) {
    int code = Dialog.Image[static_cast<std::size_t>(i)];
    if (code >= kFirstGraphicsCode) Graphics.CharUsed[code] = true;
  }
}
