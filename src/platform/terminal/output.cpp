// Drawing: each cell as its glyph in PC colours and attributes, the frame
// as the frame diff plans it, the size notice, a redraw at a new size.
#include "platform/terminal/output.hpp"

#include <sys/ioctl.h>

#include "platform/pc/cell_look.hpp"
#include "platform/pc/cp437.hpp"
#include "platform/pc/video_memory.hpp"
#include "platform/terminal/monotonic_clock.hpp"
#include "platform/terminal/signals.hpp"
#include "platform/terminal/size_notice.hpp"

namespace {

// The curses rendition of one cell: its glyph, colours and attributes.
void DrawCell(const TerminalSession& session, int x, int y, std::uint8_t ch, std::uint8_t attr) {
  ColourDepth depth = ColourDepth::Sixteen;
  // Palette and Direct terminals keep the Sixteen depth: like Sixteen, they have pairs for all
  // sixteen foregrounds.
  if (Video.Mode == kMonochromeMode || session.Colours == TerminalColours::None) {
    depth = ColourDepth::Monochrome;
  } else if (session.Colours == TerminalColours::Eight) {
    depth = ColourDepth::Eight;
  }
  CellLook look = LookOfCell(ch, attr, depth);
  attr_t extra = A_NORMAL;
  if (look.Bold) extra |= A_BOLD;
  if (look.Blink) extra |= A_BLINK;
  if (look.Underline) extra |= A_UNDERLINE;
  if (look.Reverse) extra |= A_REVERSE;
  short pair = session.Colours == TerminalColours::None
                   ? 0
                   : PairFor(session.Colours, look.Foreground, look.Background);
  // The table is indexed by code, so it serves only while the look keeps the code's own glyph; any
  // other look is drawn as a space.
  const Glyph& glyph = session.Glyphs[look.Glyph == Cp437ToUnicode(ch) ? ch : ' '];
  if (glyph.Acs != 0) {
    // A chtype has eight bits for the pair, enough here: the highest, foreground 15 on background
    // 7, is 1 + 7 * 16 + 15 = 128.
    mvaddch(y, x, glyph.Acs | extra | static_cast<chtype>(COLOR_PAIR(pair)));
    return;
  }
  wchar_t text[2] = {glyph.Wide, L'\0'};
  cchar_t cell;
  setcchar(&cell, text, extra, pair, nullptr);
  mvadd_wch(y, x, &cell);
}

void DrawNotice(const TerminalSession& session) {
  erase();
  bool coloured = session.Colours != TerminalColours::None;
  attrset(coloured ? COLOR_PAIR(PairFor(session.Colours, 7, 0)) : A_NORMAL);
  int row = 0;
  for (const std::string& text : SizeNotice(COLS, LINES)) {
    // On a very short terminal the notice loses its last lines.
    if (row >= LINES) break;
    mvaddstr(row++, 0, text.c_str());
  }
  attrset(A_NORMAL);
  refresh();
}

void DrawPage(const TerminalSession& session, const FramePlan& plan, const VideoPage& page) {
  for (int cell : plan.Cells) {
    // Each cell is two bytes, code then attribute: cell 85 is bytes 170 and 171, drawn at column 5
    // of row 1.
    auto at = static_cast<std::size_t>(cell) * 2;
    DrawCell(session, cell % 80, cell / 80, page[at], page[at + 1]);
  }
  curs_set(1);
  // Comes after the cells, since drawing them moves the curses cursor. The video position counts
  // from 1, curses from 0.
  move(Video.CursorRow - 1, Video.CursorColumn - 1);
}

}  // namespace

void PresentFrame(TerminalSession& session) {
  // Goes first, so that a pending resize has updated LINES and COLS before the frame is planned.
  ActOnSignals(session);
  session.LastService = Now();
  // Tick compares this with Video.Generation and draws again only when they differ.
  session.PresentedGeneration = Video.Generation;
  const VideoPage& page = ActivePage();
  FramePlan plan = PlanFrame(session.Frame, page, DisplayEnabled(), LINES >= 25 && COLS >= 80);
  // Kept even when nothing is drawn; its TooSmall also makes the input code drop typed keys.
  session.Frame = plan.After;
  if (plan.What == FramePlan::Show::Nothing) return;
  if (plan.What == FramePlan::Show::Notice) {
    DrawNotice(session);
    return;
  }
  if (plan.Erase) erase();
  if (plan.What == FramePlan::Show::Blank) {
    curs_set(0);
  } else {
    DrawPage(session, plan, page);
  }
  refresh();
}

void Resize(TerminalSession& session) {
  winsize size{};
  if (ioctl(session.TtyFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  // Nothing shown stands: the page is drawn whole, or the notice with the new size.
  session.Frame = ShownFrame{};
  // Unlike erase, clear makes the next refresh repaint the whole terminal, whatever curses
  // believes is on it.
  clear();
  PresentFrame(session);
}

void ActOnSignals(TerminalSession& session) {
  ActOnEndOrStop(session);
  if (session.ResizePending != 0) {
    // Reset before the call, because Resize reaches this function again through PresentFrame and
    // would otherwise recurse without end.
    session.ResizePending = 0;
    Resize(session);
  }
}
