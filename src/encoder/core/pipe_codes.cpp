// Pipe codes, as Mystic, Renegade and their kin read them: "|" and two
// decimal digits, 00-15 the foreground (PC colour numbers, 8-15 bright),
// 16-23 the background 0-7, 24-31 the background with blink; "|CL" clears.
#include <cstring>

#include "encoder/core/code_rows.hpp"
#include "encoder/core/code_writers.hpp"

namespace {

// "|00" to "|31", each in a slot of four so that a code is one store.
struct PipeTable {
  char Codes[32][4] = {};
  constexpr PipeTable() {
    for (int v = 0; v < 32; ++v) {
      Codes[v][0] = '|';
      Codes[v][1] = static_cast<char>('0' + v / 10);
      Codes[v][2] = static_cast<char>('0' + v % 10);
    }
  }
};
constexpr PipeTable kPipe;

char* Pipe(char* w, int value) {
  std::memcpy(w, kPipe.Codes[value], 4);
  return w + 3;
}

struct PipeCodes : NoRuns {
  static char* Clear(char* w) { return Put(w, "|CL"); }
  static char* Attribute(char* w, int from, std::uint8_t to) {
    if (from == kNoAttribute || (from & 0x0F) != (to & 0x0F)) w = Pipe(w, to & 0x0F);
    if (from == kNoAttribute || (from & 0xF0) != (to & 0xF0))
      w = Pipe(w, ((to >> 4) & 7) + ((to & 0x80) != 0 ? 24 : 16));
    return w;
  }
  static char* Character(char* w, std::uint8_t ch) {
    *w++ = static_cast<char>(ch);
    return w;
  }
  // A "|" of the picture is kept from what follows by the foreground's code again.
  static bool BreaksNext(std::uint8_t ch) { return ch == '|'; }
  static char* Refresh(char* w, std::uint8_t attr) { return Pipe(w, attr & 0x0F); }
};

}  // namespace

std::string PipeCodeBytes(const Picture& picture, const ColourAnswers& answers,
                          EncoderObserver* observer) {
  return CodeRows<PipeCodes>(picture, HostRows(picture, answers), answers.ClearFirst, observer);
}
