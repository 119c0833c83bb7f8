// The attribute-to-colour-escape builder. It never writes the output file:
// the screen encoder decides where each escape goes.
#include "encoder/attr_to_sgr.hpp"

#include <string_view>

#include "common/blanks.hpp"
#include "encoder/encoder_state.hpp"
#include "screen/status_panel.hpp"
#include "screen/video_writer.hpp"

namespace {

// ANSI numbers red 1 and blue 4, PC the other way round; likewise cyan and brown.
constexpr char kAnsiDigit[8] = {
    '0',  // 0 black
    '4',  // 1 blue
    '2',  // 2 green
    '6',  // 3 cyan
    '1',  // 4 red
    '5',  // 5 magenta
    '3',  // 6 brown
    '7',  // 7 light grey
};

constexpr char kEsc = '\x1b';

}  // namespace

void AttrToSgr(std::uint8_t attribute) {
  FixedString<20>& sgr = Encoder.CurrentSgr;
  sgr.Clear();
  sgr.Append(kEsc);
  sgr.Append("[0;");
  bool separator = false;  // a ";" must come before the next parameter
  int value = attribute;
  if (value >= 128) {
    sgr.Append('5');
    separator = true;
    value -= 128;
  }
  if (separator) sgr.Append(';');
  sgr.Append('4');
  sgr.Append(kAnsiDigit[value >> 4]);
  value &= 0x0F;
  if (value > 7) {
    sgr.Append(";1");
    value -= 8;
  }
  sgr.Append(';');
  sgr.Append('3');
  sgr.Append(kAnsiDigit[value]);
  sgr.Append('m');

  FastWriteAt(29, 10, 0, 0, Blanks(15));
  FastWriteAt(static_cast<std::int16_t>(44 - static_cast<int>(sgr.Length())), 10, 14, 0,
              sgr.View());
  ShowPanelNumber(47, 10, 3, Encoder.EscapeCount);
}
