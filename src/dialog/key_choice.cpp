// The key choice shared by every letter question of the dialog.
#include "dialog/key_choice.hpp"

#include "common/conversion_state.hpp"
#include "screen/console.hpp"

std::uint8_t UpperCase(std::uint8_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<std::uint8_t>(key - 'a' + 'A') : key;
}

std::uint8_t KeyChoice(std::string_view allowed) {
  for (;;) {
    Dialog.LastKey = WaitKey();
    std::uint8_t upper = UpperCase(Dialog.LastKey);
    if (upper != 0 && allowed.find(static_cast<char>(upper)) != std::string_view::npos)
      return upper;
  }
}
