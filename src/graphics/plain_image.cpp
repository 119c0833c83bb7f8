// The plain image: the loaded screen with every graphics character replaced
// by the operator's choice and every attribute light grey on black.
#include "graphics/plain_image.hpp"

#include "common/conversion_state.hpp"
#include "graphics/graphics_state.hpp"

namespace {
constexpr std::uint8_t kPlainAttr = 0x07;
}

void BuildPlainImage() {
  for (int i = 0; i < kImageBytes; i += 2) {
    auto at = static_cast<std::size_t>(i);
    std::uint8_t ch = Dialog.Image[at];
    Graphics.PlainImage[at] = ch >= kFirstGraphicsCode ? Graphics.Substitution[ch] : ch;
    Graphics.PlainImage[at + 1] = kPlainAttr;
  }
}
