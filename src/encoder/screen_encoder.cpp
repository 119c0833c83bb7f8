// The dialog's encoding stage: the status panel around the encoder's core.
// The panel watches the walk and keeps its counters running, cell by cell.
#include "encoder/screen_encoder.hpp"

#include "common/conversion_state.hpp"
#include "encoder/attr_to_sgr.hpp"
#include "encoder/core/colour_encoding.hpp"
#include "encoder/encoder_state.hpp"
#include "screen/console.hpp"
#include "screen/status_panel.hpp"
#include "screen/video_writer.hpp"

namespace {

// The status panel's value fields: column, row and width.
struct Field {
  int Column;
  int Row;
  int Width;
};
constexpr Field kCharsField = {16, 5, 4};
constexpr Field kTextLinesField = {36, 5, 2};
constexpr Field kFileLinesField = {54, 5, 2};
constexpr Field kLengthField = {68, 5, 3};

void Show(Field field, long value) {
  ShowPanelNumber(field.Column, field.Row, field.Width, value);
}

class StatusPanel final : public EncoderObserver {
 public:
  void EscapeBuilt(std::string_view sgr, int escapeCount) override { ShowEscape(sgr, escapeCount); }
  void ByteDone(int index) override { Show(kCharsField, index); }
  void RowDone(int row) override { Show(kTextLinesField, row); }
  void LineEnded(int length, int number) override {
    Show(kLengthField, length);
    Show(kFileLinesField, number);
  }
};

}  // namespace

void EncodeScreen() {
  DrawStatusFrame();
  DrawEncoderLabels();
  FastWriteAt(4, 4, 0, 0, "  ");
  MoveCursor(5, 4);

  StatusPanel panel;
  EncodeColour(Dialog.Image, {Dialog.ActiveLines, Dialog.ClearFirst, Dialog.HomeFirst}, Encoder,
               &panel);
  SetForeground(15);
}
