// The art files' colour escapes beyond the DOS console's, each colour taken
// as the nearest of the sixteen, and the iCE switch.
#include "terminal_model/art_extensions.hpp"

#include <algorithm>
#include <string_view>

#include "terminal_model/colour_approximation.hpp"

namespace {

// Each channel must already be 0-255: a larger value would spill into the channel above it, so
// both callers check the range first.
std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b);
}

int ParamAt(const AnsiSequence& seq, int i) {
  return seq.Params[static_cast<std::size_t>(i)];
}

}  // namespace

// The count returned leaves out the 38 or 48 itself, so a caller stepping through the parameters
// adds it to its index. In 38;5;196;31 with at 0, left is 3 and 2 is returned.
int TakeColourBeyond16(const AnsiSequence& seq, int at, SgrEffect& e) {
  const bool background = ParamAt(seq, at) == 48;
  const int left = seq.Count - at - 1;  // the parameters after the 38 or 48
  const int kind = left > 0 ? ParamAt(seq, at + 1) : -1;
  if (kind == 5 && left >= 2 && ParamAt(seq, at + 2) <= 255) {
    const VgaColour c = PaletteVgaColour(ParamAt(seq, at + 2));
    SetColour(e, c.Pc, c.Exact, background);
    return 2;
  }
  if (kind == 2 && left >= 4 && ParamAt(seq, at + 2) <= 255 && ParamAt(seq, at + 3) <= 255 &&
      ParamAt(seq, at + 4) <= 255) {
    const VgaColour c =
        NearestVgaColour(Rgb(ParamAt(seq, at + 2), ParamAt(seq, at + 3), ParamAt(seq, at + 4)));
    SetColour(e, c.Pc, c.Exact, background);
    return 4;
  }
  // Where the values of an unknown form end can't be told, so taking all that is left keeps them
  // from being read as SGR codes, such as a 5 as blink.
  ++e.Unknown;
  return left;
}

bool PabloColour(const AnsiSequence& seq, SgrEffect& e) {
  if (seq.Final != 't' || seq.Private || seq.Intermediate || seq.Count != 4) return false;
  const int which = ParamAt(seq, 0);
  if (which > 1) return false;
  for (int i = 1; i < 4; ++i)
    if (ParamAt(seq, i) > 255) return false;
  const VgaColour c = NearestVgaColour(Rgb(ParamAt(seq, 1), ParamAt(seq, 2), ParamAt(seq, 3)));
  SetColour(e, c.Pc, c.Exact, which == 0);
  return true;
}

std::size_t IceSwitchLength(const std::uint8_t* p, const std::uint8_t* end) {
  constexpr std::string_view kForms[] = {"\x1b[?33h", "\x1b[?35h", "\x1b[?33;35h", "\x1b[?35;33h"};
  const auto size = static_cast<std::size_t>(end - p);
  // No form is the beginning of another, so their order doesn't matter; the size test keeps the
  // comparison from reading past end.
  for (const std::string_view form : kForms) {
    if (size >= form.size() && std::equal(form.begin(), form.end(), p, [](char a, std::uint8_t b) {
          return static_cast<std::uint8_t>(a) == b;
        }))
      return form.size();
  }
  return 0;
}

SgrEffect ArtSgrEffectOf(const AnsiSequence& seq, bool fullGrammar) {
  SgrEffect e;
  for (int i = 0; i < seq.Count; ++i) {
    const int number = seq.Params[static_cast<std::size_t>(i)];
    if (number == 38 || number == 48) {
      // The loop's own ++i then steps past the last value taken: for 38;5;196;31, i goes from 0 to
      // 2, and 31 is read next.
      i += TakeColourBeyond16(seq, i, e);
      // A colour value of 0, as in 38;5;0, is no reset.
      e.EndsInReset = false;
      continue;
    }
    const SgrCode code = SgrCodeOf(number, fullGrammar);
    // Keep and Set add up so that applying them once equals applying the codes in turn: bits a
    // later code doesn't keep are dropped from the earlier Set too.
    e.Keep = static_cast<std::uint8_t>(e.Keep & code.Keep);
    e.Set = static_cast<std::uint8_t>((e.Set & code.Keep) | code.Set);
    // A code that replaces an approximated colour's base bits ends it.
    if ((code.Keep & 0x07) != 0x07)
      e.ApproximateSet &= static_cast<std::uint8_t>(~kApproximateForeground);
    if ((code.Keep & 0x70) != 0x70)
      e.ApproximateSet &= static_cast<std::uint8_t>(~kApproximateBackground);
    e.Unknown += code.Known ? 0 : 1;
    e.EndsInReset = number == 0;
  }
  return e;
}
