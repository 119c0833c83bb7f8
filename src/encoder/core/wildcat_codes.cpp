// Wildcat's codes: "@", two hex digits (background, then foreground: the
// attribute byte), "@"; "@CLS@" clears.
#include "encoder/core/code_rows.hpp"
#include "encoder/core/code_writers.hpp"

namespace {

char* Wildcat(char* w, std::uint8_t attr) {
  *w++ = '@';
  w = PutHex(w, attr);
  *w++ = '@';
  return w;
}

struct WildcatCodes : NoRuns {
  static char* Clear(char* w) { return Put(w, "@CLS@"); }
  static char* Attribute(char* w, int, std::uint8_t to) { return Wildcat(w, to); }
  static char* Character(char* w, std::uint8_t ch) {
    *w++ = static_cast<char>(ch);
    return w;
  }
  // An "@" of the picture could open a code: the colour's code follows it.
  static bool BreaksNext(std::uint8_t ch) { return ch == '@'; }
  static char* Refresh(char* w, std::uint8_t attr) { return Wildcat(w, attr); }
};

}  // namespace

std::string WildcatCodeBytes(const Picture& picture, const ColourAnswers& answers,
                             EncoderObserver* observer) {
  return CodeRows<WildcatCodes>(picture, HostRows(picture, answers), answers.ClearFirst, observer);
}
