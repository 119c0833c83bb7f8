// The SGR codes each grammar understands, as a table of keep-and-set pairs.
#include "terminal_model/sgr_effect.hpp"

#include <array>
#include <cstddef>

#include "platform/pc/pc_colours.hpp"

namespace {

constexpr std::uint8_t kGrey = kLightGrey;

inline constexpr int kSgrCodes = 50;  // every code understood is below this

// The codes a grammar understands.
constexpr std::array<SgrCode, kSgrCodes> SgrCodesOf(bool fullGrammar) {
  // Entries not filled in below keep the defaults (Keep 0xFF, Set 0, not Known), so an unsupported
  // code leaves the attribute as it is.
  std::array<SgrCode, kSgrCodes> codes{};
  codes[0] = {0, kGrey, true};
  codes[1] = {0xFF, 0x08, true};
  codes[5] = {0xFF, 0x80, true};
  for (int c = 0; c < 8; ++c) {
    // Only bits 0-2 are replaced, so a bright bit set by an earlier code 1 survives.
    codes[static_cast<std::size_t>(30 + c)] = {0xF8, static_cast<std::uint8_t>(PcColourOfAnsi(c)),
                                               true};
    // 0x8F keeps the foreground and bit 7, so a new background does not stop blinking.
    codes[static_cast<std::size_t>(40 + c)] = {
        0x8F, static_cast<std::uint8_t>(PcColourOfAnsi(c) << 4), true};
  }
  if (!fullGrammar) {
    codes[7] = {0, 0x70, true};  // the DOS driver's reverse is plain black on grey
    return codes;
  }
  // 22 and 25 each clear the one bit that 1 and 5 set; 39 and 49 leave both bits alone.
  codes[22] = {0xF7, 0, true};
  codes[25] = {0x7F, 0, true};
  codes[39] = {0xF8, kGrey, true};
  codes[49] = {0x8F, 0, true};
  return codes;
}

constexpr std::array<SgrCode, kSgrCodes> kDosSgrCodes = SgrCodesOf(false);
constexpr std::array<SgrCode, kSgrCodes> kFullSgrCodes = SgrCodesOf(true);

}  // namespace

SgrCode SgrCodeOf(int number, bool fullGrammar) {
  const std::array<SgrCode, kSgrCodes>& codes = fullGrammar ? kFullSgrCodes : kDosSgrCodes;
  return number >= 0 && number < kSgrCodes ? codes[static_cast<std::size_t>(number)] : SgrCode{};
}

// Each code is itself a keep-and-set, so the sequence's codes make one.
SgrEffect SgrEffectOf(const AnsiSequence& seq, bool fullGrammar) {
  const std::array<SgrCode, kSgrCodes>& codes = fullGrammar ? kFullSgrCodes : kDosSgrCodes;
  SgrEffect e;
  for (int i = 0; i < seq.Count; ++i) {
    const int number = seq.Params[static_cast<std::size_t>(i)];
    const SgrCode code = number < kSgrCodes ? codes[static_cast<std::size_t>(number)] : SgrCode{};
    e.Keep = static_cast<std::uint8_t>(e.Keep & code.Keep);
    // A later code first masks what earlier ones set, so order matters: for 1;31, Set goes from
    // 0x08 to 0x0C and Keep ends as 0xF8, turning 0x07 into 0x0C.
    e.Set = static_cast<std::uint8_t>((e.Set & code.Keep) | code.Set);
    e.Unknown += code.Known ? 0 : 1;
    // Overwritten on each pass, so 0;1 ends as false.
    e.EndsInReset = number == 0;
  }
  return e;
}

// Folds one more colour into e after the codes already there. It replaces the whole nibble, bright
// or blink bit included, unlike codes 30-47, so pc must be 0-15.
void SetColour(SgrEffect& e, std::uint8_t pc, bool exact, bool background) {
  const std::uint8_t keep = background ? 0x0F : 0xF0;
  const std::uint8_t set = background ? static_cast<std::uint8_t>(pc << 4) : pc;
  const std::uint8_t approximate = background ? kApproximateBackground : kApproximateForeground;
  e.Keep = static_cast<std::uint8_t>(e.Keep & keep);
  e.Set = static_cast<std::uint8_t>((e.Set & keep) | set);
  // An exact colour clears the mark for its own half only.
  e.ApproximateSet =
      static_cast<std::uint8_t>((e.ApproximateSet & ~approximate) | (exact ? 0 : approximate));
  // Colours from 8 up set bit 7, the bit code 5 uses for blinking: pc 12 gives 0xC0.
  if (background && pc >= 8) e.ApproximateSet |= kBrightBackgroundTaken;
}
