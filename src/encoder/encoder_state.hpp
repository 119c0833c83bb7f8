// The encoder's program-wide values: the line being assembled, the colour
// escape built last, the counters the status panel shows, and the stored
// lines of the unpositioned form.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/fixed_string.hpp"

using OutputLine = FixedString<255>;

/// How many lines the unpositioned form can store.
inline constexpr int kLineTableSize = 30;

struct EncoderState {
  OutputLine OutLine;                        // the output line being assembled
  FixedString<20> CurrentSgr;                // the colour escape built last
  std::int16_t RowNo = 0;                    // the screen row being encoded, from 1
  std::int16_t EscapeCount = 0;              // colour escapes built by the walk
  std::int16_t FileLines = 0;                // output lines ended so far
  std::int16_t CellIndex = 0;                // the image byte being processed
  OutputLine LineTable[kLineTableSize + 1];  // entries 1..kLineTableSize are used
};

extern EncoderState Encoder;

/// "1" to "30": the row numbers inside row escapes.
extern const std::string_view RowText[31];  // entries 1..30 are used
