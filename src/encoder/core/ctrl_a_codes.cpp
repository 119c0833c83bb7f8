// Synchronet's Ctrl-A codes: 01h and one letter. K R G Y B M C W the
// foreground and 0-7 the background, both in ANSI's colour order; H bright,
// I blink, N normal (every attribute off, light grey on black), L clear.
#include "encoder/core/code_rows.hpp"
#include "encoder/core/host_codes.hpp"
#include "platform/pc_colours.hpp"

namespace {

constexpr char kLetters[] = "KRGYBMCW";  // by ANSI colour number

char* CtrlA(char* w, char letter) {
  *w++ = '\x01';
  *w++ = letter;
  return w;
}

struct CtrlACodes {
  static char* Clear(char* w) { return CtrlA(w, 'L'); }
  static char* Attribute(char* w, int from, std::uint8_t to) {
    // Bright and blink are taken off only by N, which takes off everything:
    // whatever stays is set again after it.
    if (from == kNoAttribute || ((from & 0x08) != 0 && (to & 0x08) == 0) ||
        ((from & 0x80) != 0 && (to & 0x80) == 0)) {
      w = CtrlA(w, 'N');
      from = kPlainAttribute;
    }
    if ((from & 0x07) != (to & 0x07)) w = CtrlA(w, kLetters[kAnsiColourOf[to & 0x07]]);
    if ((to & 0x08) != 0 && (from & 0x08) == 0) w = CtrlA(w, 'H');
    if ((from & 0x70) != (to & 0x70))
      w = CtrlA(w, static_cast<char>('0' + kAnsiColourOf[(to >> 4) & 0x07]));
    if ((to & 0x80) != 0 && (from & 0x80) == 0) w = CtrlA(w, 'I');
    return w;
  }
  // 01h in the picture is written twice: Ctrl-A Ctrl-A shows one.
  static char* Character(char* w, std::uint8_t ch) {
    if (ch == 0x01) *w++ = '\x01';
    *w++ = static_cast<char>(ch);
    return w;
  }
  static bool BreaksNext(std::uint8_t) { return false; }
  static char* Refresh(char* w, std::uint8_t) { return w; }
  static constexpr bool kRuns = false;
  static char* Run(char* w, std::uint8_t, int) { return w; }
  static bool Lead(std::uint8_t) { return false; }
};

}  // namespace

std::string CtrlACodeBytes(const Picture& picture, const ColourAnswers& answers,
                           EncoderObserver* observer) {
  return CodeRows<CtrlACodes>(picture, HostRows(picture, answers), answers.ClearFirst, observer);
}
