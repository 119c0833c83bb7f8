// Synchronet's Ctrl-A codes: 01h and one letter. K R G Y B M C W the
// foreground and 0-7 the background, both in ANSI's colour order; H bright,
// I blink, N normal (every attribute off, light grey on black), L clear.
// Synchronet reads more after 01h than it is written here (a byte 01h-1Ah is
// a condition on the caller's flags that hides the rest, Z ends the file, a
// byte over 7Fh moves right), so 01h is only ever followed by a letter of
// these codes, a 01h of the picture is "^AA", and an "@" (which could open
// one of its display file codes) or a "`" (which with "[" after it becomes
// ESC "[") is kept from the next character by a code that changes nothing.
#include <cstring>

#include "common/host_format.hpp"
#include "encoder/core/code_rows.hpp"
#include "encoder/core/code_writers.hpp"
#include "platform/pc/pc_colours.hpp"

namespace {

constexpr std::string_view kLetters = kCtrlAColourLetters;

// The code of every change, by the attribute it comes from (0 none yet, 1-256
// the attribute + 1) and the one it goes to, each in a slot of 16 bytes so
// that a change is one copy. A megabyte, built at the first Ctrl-A file.
struct Slot {
  char Bytes[15] = {};
  std::uint8_t Length = 0;
  void Add(char letter) {
    Bytes[Length++] = '\x01';
    Bytes[Length++] = letter;
  }
};
static_assert(sizeof(Slot) == 16);

struct CodeTable {
  Slot Codes[257][256];
  CodeTable() {
    for (int before = 0; before <= 256; ++before) {
      for (int to = 0; to < 256; ++to) Build(Codes[before][to], before - 1, to);
    }
  }
  // Bright and blink are taken off only by N, which takes off everything:
  // whatever stays is set again after it.
  static void Build(Slot& slot, int from, int to) {
    if (from == kNoAttribute || (from & ~to & 0x88) != 0) {
      slot.Add('N');
      from = kPlainAttribute;
    }
    if ((from & 0x07) != (to & 0x07)) slot.Add(kLetters[kAnsiColourOf[to & 0x07]]);
    if ((to & ~from & 0x08) != 0) slot.Add('H');
    if ((from & 0x70) != (to & 0x70))
      slot.Add(static_cast<char>('0' + kAnsiColourOf[(to >> 4) & 0x07]));
    if ((to & ~from & 0x80) != 0) slot.Add('I');
  }
};

const CodeTable& TheTable() {
  static const CodeTable table;
  return table;
}

char* CtrlA(char* w, char letter) {
  *w++ = '\x01';
  *w++ = letter;
  return w;
}

struct CtrlACodes : NoRuns {
  const CodeTable* Table = &TheTable();
  static char* Clear(char* w) { return CtrlA(w, 'L'); }
  char* Attribute(char* w, int from, std::uint8_t to) const {
    const Slot& slot = Table->Codes[from + 1][to];
    std::memcpy(w, &slot, sizeof slot);
    return w + slot.Length;
  }
  // 01h in the picture is Ctrl-A A.
  static char* Character(char* w, std::uint8_t ch) {
    if (ch == 0x01) return CtrlA(w, 'A');
    *w++ = static_cast<char>(ch);
    return w;
  }
  static bool BreaksNext(std::uint8_t ch) { return ch == '@' || ch == '`'; }
  // The foreground's letter again: it keeps bright, blink and the background.
  static char* Refresh(char* w, std::uint8_t attr) {
    return CtrlA(w, kLetters[static_cast<std::size_t>(kAnsiColourOf[attr & 0x07])]);
  }
};

}  // namespace

std::string CtrlACodeBytes(const Picture& picture, const ColourAnswers& answers,
                           EncoderObserver* observer) {
  return CodeRows<CtrlACodes>(picture, HostRows(picture, answers), answers.ClearFirst, observer);
}
