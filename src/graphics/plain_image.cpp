// The plain image: the loaded screen with every graphics character replaced
// by the operator's choice and every attribute light grey on black.
#include "graphics/plain_image.hpp"

#include <algorithm>

#include "common/conversion_state.hpp"
#include "graphics/core/plain_text.hpp"
#include "graphics/graphics_state.hpp"

void BuildPlainImage() {
  const ImageBuffer plain = SubstituteGraphics(Dialog.Image, Graphics.Substitution);
  std::copy_n(plain.begin(), kImageBytes, Graphics.PlainImage.begin());
}
