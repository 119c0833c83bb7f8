// Avatar/0 (FSC-0025): ^V ^A and the attribute (without blink; ^V ^B adds
// blink), ^Y character count for a run, ^V ^H row column to move, ^V ^G to
// erase to the row's end, ^V ^C up one row, ^L to clear. The codes' own
// bytes in the picture (0Ch, 16h, 19h) go through ^Y, which draws whatever
// it repeats.
#include <algorithm>
#include <cstring>

#include "encoder/core/code_rows.hpp"
#include "encoder/core/code_writers.hpp"

namespace {

constexpr char kClear = '\x0C';
constexpr char kLead = '\x16';
constexpr char kRepeat = '\x19';
// The positioned form covers one screen.
constexpr int kPositionedRows = kScreenRows;

// A change's code by its form (0 the colour and blink with it, 1 blink
// alone, 2 nothing) and the attribute it goes to, each in a slot of eight so
// that a change is one copy; and the bytes that lead a code.
struct Slot {
  char Bytes[7] = {};
  std::uint8_t Length = 0;
  constexpr void Add(char c) { Bytes[Length++] = c; }
};
struct CodeTable {
  Slot Forms[3][256];
  bool Lead[256] = {};
  constexpr CodeTable() {
    for (int to = 0; to < 256; ++to) {
      Slot& colour = Forms[0][to];
      colour.Add(kLead);
      colour.Add('\x01');
      colour.Add(static_cast<char>(to & 0x7F));
      for (Slot* slot : {&colour, &Forms[1][to]}) {
        if ((to & 0x80) == 0) continue;
        slot->Add(kLead);
        slot->Add('\x02');
      }
    }
    Lead[0x0C] = Lead[0x16] = Lead[0x19] = true;
  }
};
constexpr CodeTable kCodes;

char* MoveTo(char* w, int row, int column) {
  *w++ = kLead;
  *w++ = '\x08';
  *w++ = static_cast<char>(row);
  *w++ = static_cast<char>(column);
  return w;
}

struct AvatarCodes {
  static char* Clear(char* w) {
    *w++ = kClear;
    return w;
  }
  static char* Attribute(char* w, int from, std::uint8_t to) {
    const bool colour = from == kNoAttribute || (from & 0x7F) != (to & 0x7F) || (from & ~to & 0x80);
    const int form = colour ? 0 : (to & ~from & 0x80) != 0 ? 1 : 2;
    const Slot& slot = kCodes.Forms[form][to];
    std::memcpy(w, &slot, sizeof slot);
    return w + slot.Length;
  }
  static char* Character(char* w, std::uint8_t ch) {
    *w++ = static_cast<char>(ch);
    return w;
  }
  static bool BreaksNext(std::uint8_t) { return false; }
  static char* Refresh(char* w, std::uint8_t) { return w; }
  static constexpr bool kRuns = true;
  static char* Run(char* w, std::uint8_t ch, int count) {
    *w++ = kRepeat;
    *w++ = static_cast<char>(ch);
    *w++ = static_cast<char>(count);
    return w;
  }
  static bool Lead(std::uint8_t ch) { return kCodes.Lead[ch]; }
};

// The cursor moves of the tail, after the closing colour.
char* Tail(char* w, const ColourAnswers& answers, const ColourTail& tail, int rows) {
  if (answers.ClearFirst) {
    const int up = tail.LinesUp ? std::clamp<int>(*tail.LinesUp, 0, kScreenRows - 1) : 0;
    for (int i = 0; i < up; ++i) w = Put(w, "\x16\x03");
  } else if (tail.Menu && rows < kScreenRows) {
    const int from = rows + 1;
    for (int row = from; row <= std::max(from, kLastCleanedRow); ++row) {
      w = MoveTo(w, row, 1);
      w = Put(w, "\x16\x07");
    }
    w = MoveTo(w, from, 1);
  }
  return w;
}

std::string Positioned(const Picture& picture, const ColourAnswers& answers, const ColourTail& tail,
                       EncoderObserver* observer) {
  const int rows = std::min(HostRows(picture, answers), kPositionedRows);
  std::string out;
  out.resize(static_cast<std::size_t>(rows + 1) *
             (kScreenColumns * kMostCodeBytesPerCell + kMostCodeBytesPerRow));
  char* const begin = out.data();
  char* w = begin;
  w = answers.ClearFirst ? AvatarCodes::Clear(w) : MoveTo(w, 1, 1);
  // Every cell is written: the screen below may hold anything.
  CodeRowWriter<AvatarCodes> writer(picture, observer);
  writer.StartLine(begin);
  for (int row = 0; row < rows; ++row) {
    if (row > 0) w = MoveTo(w, row + 1, 1);
    w = writer.FullRow(w, row);
  }
  w = writer.Finish(w);
  w = Tail(w, answers, tail, rows);
  out.resize(static_cast<std::size_t>(w - begin));
  return out;
}

}  // namespace

std::string AvatarCodeBytes(const Picture& picture, const ColourAnswers& answers,
                            const ColourTail& tail, EncoderObserver* observer) {
  if (answers.ClearFirst || answers.HomeFirst) return Positioned(picture, answers, tail, observer);
  return CodeRows<AvatarCodes>(picture, HostRows(picture, answers), false, observer);
}
