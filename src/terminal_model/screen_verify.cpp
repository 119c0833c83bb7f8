// Verifying a colour file: both terminal models against the image, and each
// difference named with its cause.
#include "terminal_model/screen_verify.hpp"

#include <algorithm>

#include "common/decimal_text.hpp"

namespace {

bool InvisibleBlank(std::uint8_t ch, std::uint8_t attr) {
  return (ch == 0 || ch == ' ' || ch == 0xFF) && (attr & 0x70) == 0;
}

std::string Number(int value) {
  return std::string(DecimalText(value).View());
}

// Strings are built by appending only: GCC 12 at -O3 warns falsely on some
// chains of operator+ (-Wrestrict).
void AppendPosition(std::string& out, CellPosition p) {
  out += ' ';
  out += Number(p.Column + 1);
  out += ',';
  out += Number(p.Row + 1);
}

std::string Causes(const ModelVerdict& v) {
  std::string out;
  auto add = [&out](std::string_view text) {
    if (!out.empty()) out += "; ";
    out += text;
  };
  if (v.Causes & kCauseScroll) {
    std::string scroll = "the screen scrolled at row ";
    scroll += Number(v.ScrollRow + 1);
    add(scroll);
  }
  if (v.Causes & kCauseRestoredColour) add("ESC [u restored an older colour");
  if (v.Causes & kCauseNoColourYet)
    add("drawn before the first colour escape, in the terminal's own colours");
  if (v.Causes & kCauseControls) add("control codes in the picture are not drawn");
  if (v.Causes & kCauseEndOfFile) {
    std::string end = "an end-of-file byte (1Ah) in the picture ends the file at";
    AppendPosition(end, v.EndOfFile);
    add(end);
  }
  if (v.Causes & kCauseWrap) {
    add(v.Terminal->DeferredWrap ? "column 80 wraps only with the next character"
                                 : "column 80 wrapped before the line end");
  }
  if (out.empty()) return out;
  std::string wrapped = " (";
  wrapped += out;
  wrapped += ')';
  return wrapped;
}

std::string Differences(const ModelVerdict& v) {
  std::string out(v.Terminal->Name);
  out += ": ";
  out += Number(v.Differing);
  out += v.Differing == 1 ? " cell differs" : " cells differ";
  constexpr int kListed = 8;  // up to this many the positions are named
  if (v.Differing > kListed) {
    out += " from row ";
    out += Number(v.First[0].Row + 1);
  } else {
    out += " at";
    const int shown = std::min(v.Differing, static_cast<int>(v.First.size()));
    for (int i = 0; i < shown; ++i) AppendPosition(out, v.First[static_cast<std::size_t>(i)]);
    if (v.Differing > shown) out += " ...";
  }
  out += Causes(v);
  return out;
}

}  // namespace

bool SameLook(std::uint8_t charA, std::uint8_t attrA, std::uint8_t charB, std::uint8_t attrB) {
  return (charA == charB && attrA == attrB) ||
         (InvisibleBlank(charA, attrA) && InvisibleBlank(charB, attrB));
}

ModelVerdict VerifyOn(const TerminalPolicy& terminal, std::span<const std::uint8_t> colour,
                      const ScreenImage& image, int activeLines, HostFormat format) {
  const TerminalScreen screen = RunTerminal(terminal, colour, format);
  const TerminalObservations& seen = screen.Seen;
  ModelVerdict v;
  v.Terminal = &terminal;
  v.ScrollRow = seen.ScrollRow;
  v.EndOfFile = seen.EndOfFile;
  const bool fromBottom = seen.FirstPrint.Row == kScreenRows - 1;
  const int top = fromBottom ? kScreenRows - 1 - seen.ScrollsAfterFirstPrint : 0;
  const int rows = std::clamp(activeLines, 1, kScreenRows);
  std::uint8_t marks = 0;  // of the differing cells
  for (int r = 0; r < rows; ++r) {
    const int onScreen = top + r;
    for (int c = 0; c < kScreenColumns; ++c) {
      const auto i = static_cast<std::size_t>((r * kScreenColumns + c) * 2);
      bool same = false;
      if (onScreen < 0 || onScreen >= kScreenRows) {
        same = InvisibleBlank(image[i], image[i + 1]);  // nothing visible is missing
      } else {
        const auto cell = static_cast<std::size_t>(onScreen * kScreenColumns + c);
        same = SameLook(image[i], image[i + 1], screen.Cells[cell * 2], screen.Cells[cell * 2 + 1]);
        // The colour marks explain a cell whose glyph is right and colours are not.
        if (!same && image[i] == screen.Cells[cell * 2]) marks |= screen.Marks[cell];
      }
      if (same) continue;
      if (v.Differing < static_cast<int>(v.First.size())) {
        v.First[static_cast<std::size_t>(v.Differing)] = {c, r};
      }
      ++v.Differing;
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
  // A line end after column 80 is named only when no scroll explains the
  // cells: files for the DOS console rely on its wrap at once, and undo it.
  if (seen.LineEndsAfterColumn80 > 0 && !(v.Causes & kCauseScroll)) v.Causes |= kCauseWrap;
  return v;
}

namespace {

ModelVerdict VerifyCanvas(const TerminalPolicy& terminal, std::span<const std::uint8_t> colour,
                          const Picture& picture, int rows, HostFormat format) {
  const TerminalScreen screen =
      RunTerminal(terminal, colour, format, {.KeepRows = rows + kScreenRows + 1});
  ModelVerdict v;
  v.Terminal = &terminal;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      const std::size_t at = Picture::Offset(r, c);
      const bool same = r < screen.CanvasRows && SameLook(picture.Cells[at], picture.Cells[at + 1],
                                                          screen.Canvas[at], screen.Canvas[at + 1]);
      if (same) continue;
      if (v.Differing < static_cast<int>(v.First.size()))
        v.First[static_cast<std::size_t>(v.Differing)] = {c, r};
      ++v.Differing;
    }
  }
  if (v.Differing == 0) return v;
  if (screen.Seen.UndrawnControls > 0) v.Causes |= kCauseControls;
  if (screen.Seen.LineEndsAfterColumn80 > 0) v.Causes |= kCauseWrap;
  return v;
}

}  // namespace

VerifyResult VerifyPicture(std::span<const std::uint8_t> colour, const Picture& picture,
                           int activeLines, HostFormat format) {
  const int rows = std::clamp(activeLines, 1, picture.Rows);
  VerifyResult result;
  result.Dos = VerifyCanvas(kDosConsole, colour, picture, rows, format);
  result.Bbs = VerifyCanvas(kBbsTerminal, colour, picture, rows, format);
  result.Xterm = VerifyCanvas(kXterm, colour, picture, rows, format);
  return result;
}

VerifyResult Verify(std::span<const std::uint8_t> colour, const ScreenImage& image, int activeLines,
                    HostFormat format) {
  VerifyResult result;
  result.Dos = VerifyOn(kDosConsole, colour, image, activeLines, format);
  result.Bbs = VerifyOn(kBbsTerminal, colour, image, activeLines, format);
  result.Xterm = VerifyOn(kXterm, colour, image, activeLines, format);
  const bool scrolled =
      ((result.Dos.Causes | result.Bbs.Causes | result.Xterm.Causes) & kCauseScroll) != 0;
  result.ScrollFromActiveLines = activeLines >= 24 && scrolled;
  return result;
}

std::string VerifyMessage(std::string_view fileName, const VerifyResult& result) {
  std::string line(fileName);
  line += ": ";
  const ModelVerdict* verdicts[] = {&result.Dos, &result.Bbs, &result.Xterm};
  if (result.Dos.Exact() && result.Bbs.Exact() && result.Xterm.Exact()) {
    line += "exact on ";
    line += result.Dos.Terminal->Name;
    line += ", ";
    line += result.Bbs.Terminal->Name;
    line += " and ";
    line += result.Xterm.Terminal->Name;
    return line;
  }
  // Neighbours that are both exact share one "exact on".
  bool exactBefore = false;
  for (const ModelVerdict* v : verdicts) {
    if (v->Exact() && exactBefore) {
      line += " and ";
    } else if (v != verdicts[0]) {
      line += "; ";
    }
    if (v->Exact()) {
      if (!exactBefore) line += "exact on ";
      line += v->Terminal->Name;
    } else {
      line += Differences(*v);
    }
    exactBefore = v->Exact();
  }
  if (result.ScrollFromActiveLines) {
    line += "; 24 and 25 active lines scroll on every console: use 23";
  }
  return line;
}
