// The colour encoder's core: the active rows of an image and the framing
// answers in, output lines out, with an observer for whatever wants to watch
// the walk (the dialog's status panel). Nothing here touches the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/screen_image.hpp"
#include "encoder/core/encoding_state.hpp"

/// The answers that shape the encoded screen.
struct ColourAnswers {
  std::int16_t ActiveLines =
      kScreenRows;          // rows encoded from the top; beyond 1-25 as the dialog takes them
  bool ClearFirst = false;  // positioned form, from a cleared screen
  bool HomeFirst = false;   // positioned form, from the home position
  // Framing every terminal shows alike: the clear screen also homes, a
  // colour escape comes before the first character, the colour is reset
  // before each line end and set again after the cursor is restored. Off,
  // every byte is the dialog's.
  bool Portable = false;
};

/// Watches one run of the encoder. Every hook is called in the order the walk
/// reaches it, so an observer that draws can reproduce a running display.
class EncoderObserver {
 public:
  virtual ~EncoderObserver() = default;
  /// A colour escape was built; escapeCount is the walk's count before this escape is counted.
  virtual void EscapeBuilt(std::string_view sgr, int escapeCount) = 0;
  /// The image byte at index was processed; after the walk, once more with the final index.
  virtual void ByteDone(int index) = 0;
  /// Screen row `row` (from 1) was completed.
  virtual void RowDone(int row) = 0;
  /// An output line was ended: its length as written or stored, and its number from 1.
  virtual void LineEnded(int length, int number) = 0;
};

/// Encodes the first answers.ActiveLines rows of the image. Every finished
/// line goes to state.Sink, without its line end, in file order; the state's
/// counters, CurrentSgr and LineTable are left as the walk leaves them. The
/// image buffer's tail is read too: the look-ahead after the last cell wants
/// it zero, and the walk without a watcher loads up to 16 bytes past the
/// image (what they hold changes nothing).
void EncodeColour(const ImageBuffer& image, const ColourAnswers& answers, EncoderState& state,
                  EncoderObserver* observer = nullptr);
