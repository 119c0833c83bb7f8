// The whole colour file as a value, from the encoder's lines (each ended by
// CR LF) and its tail.
#include "encoder/core/colour_file.hpp"

#include "encoder/core/scrolling_colour.hpp"

namespace {

// The unpositioned form made portable: the rows in order as the scrolling
// form writes them, with no saved position across a line end that can
// scroll (xterm.js would find it rows higher), a NUL cell as a blank
// (xterm.js draws nothing for it), from the bottom row and with the line
// end after the rows, as the dialog's form has them.
std::string PortableRows(const ImageBuffer& image, int lines) {
  Picture picture = PictureOf(image);
  for (std::size_t at = 0; at < picture.Cells.size(); at += 2) {
    if (picture.Cells[at] == 0) picture.Cells[at] = ' ';
  }
  // From the bottom row, as the dialog's unpositioned form begins.
  return "\x1b[25;1H" + ScrollingColourBytes(picture, lines, false) + "\r\n";
}

}  // namespace

std::string ColourFileBytes(const ImageBuffer& image, const ColourAnswers& answers,
                            const ColourTail& tail) {
  if (answers.Portable && !answers.ClearFirst && !answers.HomeFirst)
    return PortableRows(image, answers.ActiveLines);
  std::string bytes;
  // Room for the most lines a screen can give, so the text is never moved while it grows.
  bytes.reserve(static_cast<std::size_t>(kLineTableSize + 1) * (OutputLine::Capacity() + 2) + 64);
  // The state holds the stored lines of the unpositioned form: too big for the stack.
  static thread_local EncoderState state;
  state.Sink = [&bytes](std::string_view line, std::string_view) {
    bytes += line;
    bytes += "\r\n";
  };
  EncodeColour(image, answers, state);
  state.Sink = nullptr;
  bytes += kResetEscape;
  if (answers.ClearFirst) {
    if (tail.LinesUp) bytes += CursorUp(*tail.LinesUp);
  } else if (answers.HomeFirst && tail.Menu) {
    bytes += MenuCleanUp(state.RowNo);
  }
  return bytes;
}
