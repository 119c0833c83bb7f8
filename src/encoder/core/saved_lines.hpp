// The unpositioned form's stored lines, written with their cursor prefixes.
#pragma once

#include "encoder/core/encoding_state.hpp"

/// Writes the state's LineTable entries 1 to run.SavedIndex - 1 through its
/// sink, each after the first behind the cursor prefix its flags and its
/// predecessor's choose; each entry is left holding the line as written.
void WriteSavedLines(const EncoderRun& run, EncoderState& state);
