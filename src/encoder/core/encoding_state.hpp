// The encoder's working values: the line being assembled, the colour escape
// built last, the counters a watcher reads, the stored lines of the
// unpositioned form, and where finished lines go. The caller chooses the sink;
// there is none by default.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "common/fixed_string.hpp"
#include "common/screen_image.hpp"

using OutputLine = FixedString<255>;

/// A line is ended once it and the colour escape built last pass this many characters.
inline constexpr int kLineLengthLimit = 230;
/// The longest colour escape: blink, background, bright and foreground.
inline constexpr int kLongestSgr = 14;

/// The most lines one conversion can store in the unpositioned form. A line
/// ended by the length rule holds at least kLineLengthLimit + 1 - kLongestSgr
/// characters. At most kLongestSgr of them open the line (the continuation's
/// colour escape; the first line's ESC "[25;1H" is shorter), and each cell adds
/// at most its escape and its character. So such a line carries at least
/// kMinCellsPerLine cells, at most kScreenCells / kMinCellsPerLine lines are
/// ended by the length rule, and the last line, ended by the end of the walk,
/// comes on top.
// What the cells of such a line add at least, and how many cells that takes, rounded up.
inline constexpr int kMinCellText = kLineLengthLimit + 1 - kLongestSgr - kLongestSgr;
inline constexpr int kMinCellsPerLine = (kMinCellText + kLongestSgr) / (kLongestSgr + 1);
inline constexpr int kLineTableSize = kScreenCells / kMinCellsPerLine + 1;
static_assert(kMinCellsPerLine == 14 && kLineTableSize == 143);

/// A stored line of the unpositioned form. Each entry is written before it
/// is read, so making a state leaves the table as it finds it: a conversion
/// that stores no line never touches the table's 38 KB (a zeroed table cost
/// every process twenty page faults). Its bytes are unsigned char, whose
/// indeterminate values a copy of the whole state may carry.
struct StoredLine {
  std::uint8_t Length;
  unsigned char Text[OutputLine::Capacity()];

  StoredLine& operator=(std::string_view text) {
    Length = static_cast<std::uint8_t>(text.size() < sizeof Text ? text.size() : sizeof Text);
    std::memcpy(Text, text.data(), Length);
    return *this;
  }
  std::string_view View() const {
    return std::string_view(reinterpret_cast<const char*>(Text), Length);
  }
};

/// Receives each finished output line, without its line end, and the place a
/// failure report names.
using LineSink = std::function<void(std::string_view line, std::string_view place)>;

struct EncoderState {
  OutputLine OutLine;                        // the output line being assembled
  FixedString<20> CurrentSgr;                // the colour escape built last
  std::int16_t RowNo = 0;                    // the screen row being encoded, from 1
  std::int16_t EscapeCount = 0;              // colour escapes built by the walk
  std::int16_t FileLines = 0;                // output lines ended so far
  std::int16_t CellIndex = 0;                // the image byte being processed
  StoredLine LineTable[kLineTableSize + 1];  // entries 1..kLineTableSize are used
  LineSink Sink;                             // where finished lines go
};

/// "1" to "30": the row numbers inside row escapes.
extern const std::string_view RowText[31];  // entries 1..30 are used

/// The two facts about a stored line that choose the next line's cursor prefix.
struct LineFlag {
  bool EndsAtRowEnd = false;  // its last character was the 80th of its row
  bool RowCrossed = false;    // a row was completed in it, at its end included
};

/// What one run of the encoder records for the saved-line writer: the flags
/// of each stored line.
struct EncoderRun {
  int SavedIndex = 1;                      // the LineTable entry the next stored line takes
  LineFlag LineFlags[kLineTableSize + 1];  // entries 1..kLineTableSize are used
};
