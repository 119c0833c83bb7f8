// The reader of ANSI art: the DOS console's model keeping every row that
// scrolls off, so the canvas holds the whole picture from its top, with the
// art files' colours beyond the sixteen and veltrane's iCE switch read too.
#include "terminal_model/ansi_art.hpp"

#include <algorithm>

#include "platform/pc/utf8_text.hpp"
#include "terminal_model/terminal_feed.hpp"
#include "terminal_model/terminal_machine.hpp"
#include "terminal_model/terminal_runs.hpp"
#include "terminal_model/utf8_art.hpp"

namespace {

// The DOS console as a reader of art, not as a terminal a caller has.
constexpr TerminalPolicy kArtReader = [] {
  TerminalPolicy policy = kDosConsole;
  policy.ArtExtensions = true;
  return policy;
}();

bool ReadsUtf8(std::span<const std::uint8_t> bytes, const ArtOptions& options) {
  if (options.Format != HostFormat::Ansi) return false;
  return options.Encoding == ArtEncoding::Utf8 ||
         (options.Encoding == ArtEncoding::Guess && HoldsUtf8Characters(bytes));
}

// The screen of UTF-8 art, and how many of its characters became "?".
TerminalScreen RunUtf8(std::span<const std::uint8_t> bytes, const CanvasOptions& canvas,
                       int& unmapped) {
  TerminalScreen screen;
  TerminalMachine machine(kArtReader, screen, canvas);
  TerminalFeed<1> feed({&machine}, kArtReader, HostFormat::Ansi);
  unmapped = RunUtf8Art(feed, bytes);
  machine.Finish(feed.InSequence());
  return screen;
}

}  // namespace

ArtReading ReadArt(std::span<const std::uint8_t> bytes, const ArtOptions& options) {
  ArtReading reading;
  // One row more than a picture may have, to tell a picture that is too tall.
  const CanvasOptions canvas{.KeepRows = kMaxPictureRows + kScreenRows + 1};
  reading.Utf8 = ReadsUtf8(bytes, options);
  TerminalScreen screen = reading.Utf8 ? RunUtf8(bytes, canvas, reading.Unmapped)
                                       : RunTerminal(kArtReader, bytes, options.Format, canvas);
  reading.UnknownSequences = screen.Seen.UnknownSequences;
  reading.EndsInsideEscape = screen.InsideSequence;
  reading.ApproximatedCells = screen.Seen.ApproximatedCells;
  reading.Ice = screen.Seen.IceSwitch || screen.Seen.BrightBackground;
  const int rows = std::max({screen.DrawnRows, options.RecordRows, 1});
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
  reading.Art.Ice = reading.Ice;
  return reading;
}

ArtReading ReadAnsiArt(std::span<const std::uint8_t> bytes, int recordRows) {
  return ReadArt(bytes, {.RecordRows = recordRows});
}
