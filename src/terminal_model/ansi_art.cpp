// The reader of ANSI art: the DOS console's model keeping every row that
// scrolls off, so the canvas holds the whole picture from its top.
#include "terminal_model/ansi_art.hpp"

#include <algorithm>

#include "terminal_model/terminal_screen.hpp"

ArtReading ReadAnsiArt(std::span<const std::uint8_t> bytes, int recordRows, HostFormat format) {
  ArtReading reading;
  // One row more than a picture may have, to tell a picture that is too tall.
  TerminalScreen screen =
      RunTerminal(kDosConsole, bytes, format, {.KeepRows = kMaxPictureRows + kScreenRows + 1});
  reading.UnknownSequences = screen.Seen.UnknownSequences;
  reading.EndsInsideEscape = screen.InsideSequence;
  const int rows = std::max({screen.DrawnRows, recordRows, 1});
  if (rows > kMaxPictureRows || screen.CanvasFull) {
    reading.Reason = "draws more than " + std::to_string(kMaxPictureRows) + " rows";
    return reading;
  }
  // The canvas's rows as they stand, cut to the picture's or gone on in blanks.
  reading.Art.Rows = rows;
  reading.Art.Cells = std::move(screen.Canvas);
  const std::size_t drawn = reading.Art.Cells.size();
  reading.Art.Cells.resize(static_cast<std::size_t>(rows * kRowBytes));
  FillBlanks(reading.Art.Cells, drawn);
  return reading;
}
