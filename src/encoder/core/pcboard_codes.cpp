// PCBoard's "@X" codes: "@X" and two hex digits, background then foreground,
// the attribute byte itself (background 8-F blinks); "@CLS@" clears. PCBoard
// reads "@X00" as "save the colour" and "@XFF" as "restore it": a cell of
// attribute 00h (black on black, nothing shows) is written as a blank in
// light grey on black, one of FFh as 7Fh, the same colours without blink.
#include <algorithm>

#include "common/host_format.hpp"
#include "encoder/core/code_rows.hpp"
#include "encoder/core/code_writers.hpp"

namespace {

char* PcBoard(char* w, std::uint8_t attr) {
  *w++ = '@';
  *w++ = 'X';
  w = PutHex(w, attr);
  return w;
}

struct PcBoardCodes : NoRuns {
  static char* Clear(char* w) { return Put(w, "@CLS@"); }
  static char* Attribute(char* w, int, std::uint8_t to) { return PcBoard(w, to); }
  static char* Character(char* w, std::uint8_t ch) {
    *w++ = static_cast<char>(ch);
    return w;
  }
  // An "@" of the picture could open a code or a macro: the colour's code follows it.
  static bool BreaksNext(std::uint8_t ch) { return ch == '@'; }
  static char* Refresh(char* w, std::uint8_t attr) { return PcBoard(w, attr); }
};

}  // namespace

std::string PcBoardCodeBytes(const Picture& picture, const ColourAnswers& answers,
                             EncoderObserver* observer) {
  const int rows = HostRows(picture, answers);
  const std::size_t end = std::min(Picture::Offset(rows, 0), picture.Cells.size());
  bool saveOrRestore = false;
  for (std::size_t at = 1; at < end && !saveOrRestore; at += 2)
    saveOrRestore = picture.Cells[at] == kPcBoardSave || picture.Cells[at] == kPcBoardRestore;
  if (!saveOrRestore) return CodeRows<PcBoardCodes>(picture, rows, answers.ClearFirst, observer);
  Picture written = picture;
  PcBoardWritable(written);
  return CodeRows<PcBoardCodes>(written, rows, answers.ClearFirst, observer);
}

void PcBoardWritable(Picture& picture) {
  for (std::size_t at = 0; at + 1 < picture.Cells.size(); at += 2) {
    std::uint8_t& ch = picture.Cells[at];
    std::uint8_t& attr = picture.Cells[at + 1];
    if (attr == kPcBoardSave) {
      ch = ' ';
      attr = kPlainAttribute;
    } else if (attr == kPcBoardRestore) {
      attr = 0x7F;
    }
  }
}
