// Verifying a colour file: the terminal models against the image, and each
// difference named with its cause.
#include "terminal_model/screen_verify.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/decimal_text.hpp"
#include "terminal_model/terminal_runs.hpp"

namespace {

// Nothing shows on a black background: a blank, or any glyph in black
// (black on black, blinking or not, as PCBoard's writer leaves attribute 00h).
bool InvisibleBlank(std::uint8_t ch, std::uint8_t attr) {
  return (ch == 0 || ch == ' ' || ch == 0xFF || (attr & 0x0F) == 0) && (attr & 0x70) == 0;
}

void AppendNumber(std::string& out, int value) {
  out += DecimalText(value).View();
}

// The line is built in one string by appending only (GCC 12 at -O3 also
// warns falsely on some chains of operator+, -Wrestrict).
void AppendPosition(std::string& out, CellPosition p) {
  out += ' ';
  AppendNumber(out, p.Column + 1);
  out += ',';
  AppendNumber(out, p.Row + 1);
}

// " (cause; cause ...)", or nothing without a cause.
void AppendCauses(std::string& out, const ModelVerdict& v) {
  bool any = false;
  auto add = [&out, &any](std::string_view text) {
    out += any ? "; " : " (";
    out += text;
    any = true;
  };
  if (v.Causes & kCauseScroll) {
    add("the screen scrolled at row ");
    AppendNumber(out, v.ScrollRow + 1);
  }
  if (v.Causes & kCauseRestoredColour) add("ESC [u restored an older colour");
  if (v.Causes & kCauseSavedRow)
    add("ESC [s keeps the row in the scrollback: ESC [u after a scroll lands higher");
  if (v.Causes & kCauseNoColourYet)
    add("drawn before the first colour escape, in the terminal's own colours");
  if (v.Causes & kCauseControls) add("control codes in the picture are not drawn");
  if (v.Causes & kCauseEndOfFile) {
    add("an end-of-file byte (1Ah) in the picture ends the file at");
    AppendPosition(out, v.EndOfFile);
  }
  if (v.Causes & kCauseWrap) {
    add(v.Terminal->DeferredWrap ? "column 80 wraps only with the next character"
                                 : "column 80 wrapped before the line end");
  }
  if (any) out += ')';
}

void AppendDifferences(std::string& out, const ModelVerdict& v) {
  out += v.Terminal->Name;
  out += ": ";
  AppendNumber(out, v.Differing);
  out += v.Differing == 1 ? " cell differs" : " cells differ";
  constexpr int kListed = 8;  // up to this many the positions are named
  if (v.Differing > kListed) {
    out += " from row ";
    AppendNumber(out, v.First[0].Row + 1);
  } else {
    out += " at";
    const int shown = std::min(v.Differing, static_cast<int>(v.First.size()));
    for (int i = 0; i < shown; ++i) AppendPosition(out, v.First[static_cast<std::size_t>(i)]);
    if (v.Differing > shown) out += " ...";
  }
  AppendCauses(out, v);
}

}  // namespace

bool SameLook(std::uint8_t charA, std::uint8_t attrA, std::uint8_t charB, std::uint8_t attrB) {
  return (charA == charB && attrA == attrB) ||
         (InvisibleBlank(charA, attrA) && InvisibleBlank(charB, attrB));
}

namespace {

// The first differing cells noted, in image positions.
void NoteFirst(ModelVerdict& v, int column, int row) {
  if (v.Differing < static_cast<int>(v.First.size()))
    v.First[static_cast<std::size_t>(v.Differing)] = {column, row};
  ++v.Differing;
}

// A row's cells as numbers, each character in the low byte: a cell is its
// character then its attribute, as a little-endian word reads them.
void RowCells(const std::uint8_t* row, std::uint16_t (&cells)[kScreenColumns]) {
  static_assert(std::endian::native == std::endian::little);
  std::memcpy(cells, row, kRowBytes);
}

// InvisibleBlank of a cell as RowCells gives it.
bool BlankCell(std::uint16_t cell) {
  const int ch = cell & 0xFF;
  return ((ch == 0) | (ch == ' ') | (ch == 0xFF) | ((cell & 0x0F00) == 0)) & ((cell & 0x7000) == 0);
}

// SameLook of two cells as RowCells gives them, without branches.
bool SameCell(std::uint16_t a, std::uint16_t b) {
  const bool blanks = BlankCell(a) & static_cast<int>(BlankCell(b));
  return (a == b) | blanks;
}

// One row of the image against one of the screen's, cell by cell (a row
// that is the same byte for byte needs no look); the marks of the differing
// cells whose glyph is right gathered into marks.
void CompareRow(const std::uint8_t* want, const std::uint8_t* got, const std::uint8_t* rowMarks,
                int row, ModelVerdict& v, std::uint8_t& marks) {
  if (std::memcmp(want, got, kRowBytes) == 0) return;
  std::uint16_t w[kScreenColumns];
  std::uint16_t g[kScreenColumns];
  RowCells(want, w);
  RowCells(got, g);
  int count = 0;
  std::uint8_t gathered = 0;
  for (int c = 0; c < kScreenColumns; ++c) {  // in one pass the compiler makes wide
    const bool differs = !SameCell(w[c], g[c]);
    const bool glyph = ((w[c] ^ g[c]) & 0xFF) == 0;
    count += differs;
    gathered |= static_cast<std::uint8_t>(rowMarks[c] & -static_cast<int>(differs & glyph));
  }
  marks |= gathered;
  int noted = 0;
  for (int c = 0; c < kScreenColumns && v.Differing < static_cast<int>(v.First.size()); ++c) {
    if (SameCell(w[c], g[c])) continue;
    NoteFirst(v, c, row);
    ++noted;
  }
  v.Differing += count - noted;
}

// The screen's view against the image's first activeLines rows.
ModelVerdict JudgeScreen(const TerminalPolicy& terminal, const TerminalScreen& screen,
                         const ScreenImage& image, int activeLines, int screenRows) {
  const TerminalObservations& seen = screen.Seen;
  ModelVerdict v;
  v.Terminal = &terminal;
  v.ScrollRow = seen.ScrollRow;
  v.EndOfFile = seen.EndOfFile;
  const bool fromBottom = seen.FirstPrint.Row == screenRows - 1;
  const int top = fromBottom ? screenRows - 1 - seen.ScrollsAfterFirstPrint : 0;
  const int rows = std::clamp(activeLines, 1, screenRows);
  std::uint8_t marks = 0;  // of the differing cells
  for (int r = 0; r < rows; ++r) {
    const int onScreen = top + r;
    const std::uint8_t* const want = image.data() + static_cast<std::size_t>(r * kRowBytes);
    if (onScreen >= 0 && onScreen < screenRows) {
      // The colour marks explain a cell whose glyph is right and colours are not.
      CompareRow(want, screen.Cells.data() + static_cast<std::size_t>(onScreen * kRowBytes),
                 screen.Marks.data() + static_cast<std::size_t>(onScreen * kScreenColumns), r, v,
                 marks);
      continue;
    }
    for (int c = 0; c < kScreenColumns; ++c) {  // nothing visible may be missing
      if (!InvisibleBlank(want[c * 2], want[c * 2 + 1])) NoteFirst(v, c, r);
    }
  }
  if (v.Differing == 0) return v;
  // A positioned picture must not scroll at all; an unpositioned one must not
  // scroll its top rows away.
  if ((fromBottom && top < 0) || (!fromBottom && seen.Scrolls > 0)) v.Causes |= kCauseScroll;
  if (marks & kMarkRestoredColour) v.Causes |= kCauseRestoredColour;
  if (marks & kMarkBeforeColour) v.Causes |= kCauseNoColourYet;
  if (seen.UndrawnControls > 0) v.Causes |= kCauseControls;
  if (seen.EndOfFile.Row >= 0) v.Causes |= kCauseEndOfFile;
  if (seen.RestoredHigher > 0) v.Causes |= kCauseSavedRow;
  // A line end after column 80 is named only when no scroll explains the
  // cells: files for the DOS console rely on its wrap at once, and undo it.
  if (seen.LineEndsAfterColumn80 > 0 && !(v.Causes & kCauseScroll)) v.Causes |= kCauseWrap;
  return v;
}

// The canvas against the picture's first rows, from its top.
ModelVerdict JudgeCanvas(const TerminalPolicy& terminal, const TerminalScreen& screen,
                         const Picture& picture, int rows) {
  static constexpr std::uint8_t kNoMarks[kScreenColumns] = {};
  ModelVerdict v;
  v.Terminal = &terminal;
  std::uint8_t marks = 0;  // none: the canvas's rows keep none
  for (int r = 0; r < rows; ++r) {
    const std::size_t at = Picture::Offset(r, 0);
    if (r < screen.CanvasRows) {
      CompareRow(picture.Cells.data() + at, screen.Canvas.data() + at, kNoMarks, r, v, marks);
      continue;
    }
    for (int c = 0; c < kScreenColumns; ++c) NoteFirst(v, c, r);
  }
  if (v.Differing == 0) return v;
  if (screen.Seen.UndrawnControls > 0) v.Causes |= kCauseControls;
  if (screen.Seen.LineEndsAfterColumn80 > 0) v.Causes |= kCauseWrap;
  if (screen.Seen.RestoredHigher > 0) v.Causes |= kCauseSavedRow;
  return v;
}

}  // namespace

ModelVerdict VerifyOn(const TerminalPolicy& terminal, std::span<const std::uint8_t> colour,
                      const ScreenImage& image, int activeLines, HostFormat format,
                      int screenRows) {
  return JudgeScreen(terminal, RunTerminal(terminal, colour, format, {.Rows = screenRows}), image,
                     activeLines, screenRows);
}

namespace {

// Where bit 7 blinks: everywhere but on a BBS terminal that was switched to
// bright backgrounds with blink off before the first character.
void NoteBlinking(VerifyResult& result, const std::array<TerminalScreen, 4>& screens) {
  for (std::size_t i = 0; i < screens.size(); ++i)
    result.BitSevenBlinks[i] = kVerifyTerminals[i] != &kBbsTerminal || !screens[i].Seen.IceColours;
}

}  // namespace

VerifyResult VerifyPicture(std::span<const std::uint8_t> colour, const Picture& picture,
                           int activeLines, HostFormat format, int screenRows) {
  const int rows = std::clamp(activeLines, 1, picture.Rows);
  const CanvasOptions canvas{.KeepRows = rows + screenRows + 1, .Rows = screenRows};
  const std::array<TerminalScreen, 4> screens =
      RunTerminals(kVerifyTerminals, colour, format, canvas);
  VerifyResult result;
  result.ScreenRows = screenRows;
  ModelVerdict* verdicts[] = {&result.Dos, &result.Bbs, &result.Xterm, &result.XtermJs};
  for (std::size_t i = 0; i < screens.size(); ++i)
    *verdicts[i] = JudgeCanvas(*kVerifyTerminals[i], screens[i], picture, rows);
  NoteBlinking(result, screens);
  return result;
}

VerifyResult Verify(std::span<const std::uint8_t> colour, const ScreenImage& image, int activeLines,
                    HostFormat format, int screenRows) {
  const std::array<TerminalScreen, 4> screens =
      RunTerminals(kVerifyTerminals, colour, format, {.Rows = screenRows});
  VerifyResult result;
  result.ScreenRows = screenRows;
  ModelVerdict* verdicts[] = {&result.Dos, &result.Bbs, &result.Xterm, &result.XtermJs};
  std::uint8_t causes = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    *verdicts[i] = JudgeScreen(*kVerifyTerminals[i], screens[i], image, activeLines, screenRows);
    causes |= verdicts[i]->Causes;
  }
  NoteBlinking(result, screens);
  result.ScrollFromActiveLines = activeLines >= screenRows - 1 && (causes & kCauseScroll) != 0;
  return result;
}

std::string VerifyMessage(std::string_view fileName, const VerifyResult& result) {
  std::string line;
  line.reserve(fileName.size() + 640);  // room for most lines, all four models differing
  line += fileName;
  line += ": ";
  const ModelVerdict* verdicts[] = {&result.Dos, &result.Bbs, &result.Xterm, &result.XtermJs};
  if (std::all_of(std::begin(verdicts), std::end(verdicts),
                  [](const ModelVerdict* v) { return v->Exact(); })) {
    line += "exact on ";
    for (const ModelVerdict* v : verdicts) {
      if (v != verdicts[0]) line += v == verdicts[3] ? " and " : ", ";
      line += v->Terminal->Name;
    }
    return line;
  }
  // A run of exact neighbours shares one "exact on": "A", "A and B", "A, B and C".
  for (std::size_t i = 0; i < std::size(verdicts); ++i) {
    const ModelVerdict& v = *verdicts[i];
    if (i > 0) line += "; ";
    if (!v.Exact()) {
      AppendDifferences(line, v);
      continue;
    }
    line += "exact on ";
    std::size_t end = i + 1;
    while (end < std::size(verdicts) && verdicts[end]->Exact()) ++end;
    for (std::size_t k = i; k < end; ++k) {
      if (k > i) line += k + 1 == end ? " and " : ", ";
      line += verdicts[k]->Terminal->Name;
    }
    i = end - 1;
  }
  if (result.ScrollFromActiveLines) {
    const int rows = result.ScreenRows;
    line += "; ";
    AppendNumber(line, rows - 1);
    line += " and ";
    AppendNumber(line, rows);
    line += rows == kScreenRows ? " active lines scroll on every console: use "
                                : " active lines scroll on a screen of that height: use ";
    AppendNumber(line, rows - 2);
  }
  return line;
}
