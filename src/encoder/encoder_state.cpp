// The encoder's program-wide values, and the sink that puts finished lines
// into the output file.
#include "encoder/encoder_state.hpp"

#include <cstring>

#include "common/conversion_state.hpp"

namespace {

EncoderState Fresh() {
  EncoderState state;
  state.Sink = WriteLineToOutFile;
  return state;
}

}  // namespace

EncoderState Encoder = Fresh();

void ResetEncoder() {
  Encoder = Fresh();
}

void WriteLineToOutFile(std::string_view line, std::string_view place) {
  // One write for the line and its end, so a failure never splits them needlessly.
  char text[OutputLine::Capacity() + 2];
  std::size_t length = line.size() < OutputLine::Capacity() ? line.size() : OutputLine::Capacity();
  std::memcpy(text, line.data(), length);
  text[length] = '\r';
  text[length + 1] = '\n';
  WriteOutFile(std::string_view(text, length + 2), place);
}
