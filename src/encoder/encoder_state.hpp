// The encoder's program-wide values for the dialog, and the sink that puts
// finished lines into the output file.
#pragma once

#include <string_view>

#include "encoder/core/encoding_state.hpp"

extern EncoderState Encoder;

/// Puts Encoder back to its start, with the program's sink.
void ResetEncoder();

/// The program's sink: the line and CR LF appended to OutFile; a failed write
/// ends the program with the run-time error report.
void WriteLineToOutFile(std::string_view line, std::string_view place);
