// The terminals' pictures for the report. Each model runs again keeping the
// rows that scroll off (verify keeps none for a screen-sized picture), and
// its canvas is lined up with the image as verify lines up the screen: a
// tall picture from the canvas's top, a screen-sized one where the screen's
// first row is, shifted when the file starts on the bottom row and scrolls.
#include "report/report_views.hpp"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "report/verdict_parts.hpp"
#include "terminal_model/terminal_runs.hpp"

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool Blank(std::uint8_t ch, std::uint8_t attr) {
  return SameLook(ch, attr, ' ', 0);
}

// The canvas row image row 0 is compared with, and whether the image rows
// above the screen count as missing (a screen-sized picture's do).
struct Alignment {
  int Base = 0;
  int ScreenTop = 0;  // the canvas row of the screen's first row
  bool ScreenOnly = false;
};

Alignment Align(const TerminalScreen& screen, bool tall) {
  if (tall) return {};
  const TerminalObservations& seen = screen.Seen;
  const bool fromBottom = seen.FirstPrint.Row == kScreenRows - 1;
  const int top = fromBottom ? kScreenRows - 1 - seen.ScrollsAfterFirstPrint : 0;
  const int screenTop = screen.CanvasRows - kScreenRows;
  return {screenTop + top, screenTop, true};
}

void AddCell(std::vector<CellRun>& runs, int row, int column) {
  if (!runs.empty() && runs.back().Row == row && runs.back().Column + runs.back().Count == column) {
    ++runs.back().Count;
  } else {
    runs.push_back({row, column, 1});
  }
}

ShownPicture View(const ModelVerdict& verdict, std::string_view verdicts, std::string_view colour,
                  const Picture& picture, int rows, HostFormat format) {
  ShownPicture shown;
  shown.View.Name = verdict.Terminal->Name;
  shown.View.Exact = verdict.Exact();
  shown.View.Verdict = TerminalVerdict(verdicts, shown.View.Name);
  shown.View.Rows = picture.Rows;
  if (shown.View.Exact) return shown;
  const bool tall = rows > kScreenRows;
  const TerminalScreen screen = RunTerminal(*verdict.Terminal, Bytes(colour), format,
                                            CanvasOptions{.KeepRows = 2 * (rows + kScreenRows)});
  const Alignment at = Align(screen, tall);
  const int canvasRows = screen.CanvasRows;
  // A screen-sized picture's rows below the screen's end (xterm.js puts an
  // unpositioned file's rows higher, so that later ones fall there) are
  // shown blank, so that their cells can be marked as verify counts them.
  const int drawn = tall ? std::max(rows, std::min(canvasRows, screen.DrawnRows))
                         : std::max(canvasRows, at.Base + rows);
  shown.Shown = BlankPicture(std::max(drawn, 1));
  shown.Shown.Ice = picture.Ice;
  const auto copied = static_cast<std::size_t>(std::min(drawn, canvasRows) * kRowBytes);
  std::copy_n(screen.Canvas.begin(), copied, shown.Shown.Cells.begin());
  shown.View.Rows = shown.Shown.Rows;
  for (int r = 0; r < rows; ++r) {
    const int onCanvas = at.Base + r;
    if (onCanvas < 0 || onCanvas >= shown.Shown.Rows) continue;
    // A row of a screen-sized picture that scrolled off the screen is
    // missing as a whole, as verify counts it.
    const bool missing = (at.ScreenOnly && onCanvas < at.ScreenTop) || onCanvas >= canvasRows;
    for (int c = 0; c < kScreenColumns; ++c) {
      const std::uint8_t ch = picture.Char(r, c), attr = picture.Attr(r, c);
      const bool differs = missing ? !Blank(ch, attr) || (!at.ScreenOnly && onCanvas >= canvasRows)
                                   : !SameLook(ch, attr, shown.Shown.Char(onCanvas, c),
                                               shown.Shown.Attr(onCanvas, c));
      if (differs) AddCell(shown.View.Differing, onCanvas, c);
    }
  }
  return shown;
}

}  // namespace

ComposedPicture Compose(const Picture& shown, const Picture& own) {
  auto row = [](const Picture& p, int r) {
    return std::string_view(reinterpret_cast<const char*>(p.Cells.data()) + Picture::Offset(r, 0),
                            kRowBytes);
  };
  std::unordered_map<std::string_view, int> ownRows;
  for (int r = own.Rows - 1; r >= 0; --r) ownRows[row(own, r)] = r;  // the first of equal rows
  ComposedPicture out;
  out.Drawn.Ice = shown.Ice;
  out.Drawn.Cells.clear();
  out.Drawn.Rows = 0;
  for (int r = 0; r < shown.Rows; ++r) {
    const std::string_view cells = row(shown, r);
    ComposedSlice* last = out.Slices.empty() ? nullptr : &out.Slices.back();
    int from = -1;
    // The row after the last one taken goes on the slice, whichever row equals it first.
    if (last != nullptr && last->Own && last->From + last->Rows < own.Rows &&
        row(own, last->From + last->Rows) == cells) {
      from = last->From + last->Rows;
    } else if (const auto found = ownRows.find(cells); found != ownRows.end()) {
      from = found->second;
    }
    const bool isOwn = from >= 0;
    if (!isOwn) {
      from = out.Drawn.Rows++;
      out.Drawn.Cells.insert(out.Drawn.Cells.end(), cells.begin(), cells.end());
    }
    if (last != nullptr && last->Own == isOwn && last->From + last->Rows == from) {
      ++last->Rows;
    } else {
      out.Slices.push_back({isOwn, from, r, 1});
    }
  }
  return out;
}

std::vector<const ModelVerdict*> ModelVerdicts(const VerifyResult& result) {
  return {&result.Dos, &result.Bbs, &result.Xterm, &result.XtermJs};
}

std::vector<ShownPicture> ShownPictures(const VerifyResult& result, std::string_view verdicts,
                                        std::string_view colour, const Picture& picture,
                                        int activeLines, HostFormat format) {
  const int rows = std::clamp(activeLines, 1, picture.Rows);
  std::vector<ShownPicture> views;
  for (const ModelVerdict* verdict : ModelVerdicts(result))
    views.push_back(View(*verdict, verdicts, colour, picture, rows, format));
  return views;
}
