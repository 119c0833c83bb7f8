// PCBoard's "@X" codes: "@X" and two hex digits, background then foreground,
// the attribute byte itself (background 8-F blinks); "@CLS@" clears.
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
  return CodeRows<PcBoardCodes>(picture, HostRows(picture, answers), answers.ClearFirst, observer);
}
