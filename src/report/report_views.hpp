// What each terminal verify ran shows of a colour file, for the report: its
// screen and the rows that scrolled off as a picture, and the cells that
// differ from the image, found as verify lines them up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/host_format.hpp"
#include "common/picture.hpp"
#include "report/report_pages.hpp"
#include "terminal_model/screen_verify.hpp"

/// The verdicts of a result, one for each terminal verify ran, in the order
/// its line names them.
std::vector<const ModelVerdict*> ModelVerdicts(const VerifyResult& result);

struct ShownPicture {
  TerminalView View;  // name, verdict, the differing cells (its Picture left to name)
  Picture Shown;      // what the terminal shows; only for a terminal that is not exact
};

/// A terminal's picture as rows of two pictures: those found in the input's
/// own (Own), the others drawn apart, stacked in order in Drawn; so a
/// terminal that differs in a few rows, or shows the picture scrolled, costs
/// a few drawn rows rather than a whole picture.
struct ComposedSlice {
  bool Own = false;
  int From = 0;  // the first row taken, of the own picture or of Drawn
  int Top = 0;   // where it goes in the terminal's picture
  int Rows = 0;
};
struct ComposedPicture {
  std::vector<ComposedSlice> Slices;
  Picture Drawn;  // the rows not found; Rows 0 when there are none
};
ComposedPicture Compose(const Picture& shown, const Picture& own);

/// Each terminal's view of the colour file against the picture's first
/// activeLines rows; verdicts is the verify line after "NAME: ".
std::vector<ShownPicture> ShownPictures(const VerifyResult& result, std::string_view verdicts,
                                        std::string_view colour, const Picture& picture,
                                        int activeLines, HostFormat format);
