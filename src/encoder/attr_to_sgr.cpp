// The escape box of the status panel, and the dialog's escape builder that
// fills it. Neither writes the output file: the encoder decides where each
// escape goes.
#include "encoder/attr_to_sgr.hpp"

#include <string_view>

#include "common/blanks.hpp"
#include "encoder/core/sgr_table.hpp"
#include "encoder/encoder_state.hpp"
#include "screen/status_panel.hpp"
#include "screen/video_writer.hpp"

void ShowEscape(std::string_view sgr, int escapeCount) {
  FastWriteAt(29, 10, 0, 0, Blanks(15));
  FastWriteAt(static_cast<std::int16_t>(44 - static_cast<int>(sgr.size())), 10, 14, 0, sgr);
  ShowPanelNumber(47, 10, 3, escapeCount);
}

void AttrToSgr(std::uint8_t attribute) {
  Encoder.CurrentSgr = SgrFor(attribute);
  ShowEscape(Encoder.CurrentSgr.View(), Encoder.EscapeCount);
}
