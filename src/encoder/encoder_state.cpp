// The encoder's program-wide values, the constant row-number table, and the
// sink that puts finished lines into the output file.
#include "encoder/encoder_state.hpp"

#include <cstring>

#include "common/conversion_state.hpp"

EncoderState Encoder;

void ResetEncoder() {
  Encoder = EncoderState{};
}

const std::string_view RowText[31] = {
    "",   "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15",
    "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30",
};

void WriteLineToOutFile(std::string_view line, std::string_view place) {
  // One write for the line and its end, so a failure never splits them needlessly.
  char text[OutputLine::Capacity() + 2];
  std::size_t length = line.size() < OutputLine::Capacity() ? line.size() : OutputLine::Capacity();
  std::memcpy(text, line.data(), length);
  text[length] = '\r';
  text[length + 1] = '\n';
  WriteOutFile(std::string_view(text, length + 2), place);
}
