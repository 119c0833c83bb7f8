// The colour encoder's core: walks the active rows byte by byte (or, with
// nothing watching, by runs of one colour with the same result), puts a
// colour escape before each character whose attribute differs from the one
// before, keeps output lines within the length rule, and hands each finished
// line to the sink. The positioned form hands lines on as they end; the
// unpositioned form stores them and hands them on at the end behind their
// cursor prefixes.
#include "encoder/core/colour_encoding.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/active_lines.hpp"
#include "encoder/core/saved_lines.hpp"
#include "encoder/core/sgr_table.hpp"

namespace {

constexpr std::string_view kPlace = "EncodeScreen";
constexpr std::string_view kSave = "\x1b[s";
constexpr std::string_view kRestore = "\x1b[u";

// What the line being assembled needs room for: the length rule keeps it far
// below this.
constexpr std::size_t kLineRoom = OutputLine::Capacity() + 2 * kSgrSlot;

// The line being assembled, its text in the walk's own array. The text is
// apart from the length, and every helper is inlined, so no address of the
// walk's values leaves the walk and the compiler keeps them in registers
// while characters are stored.
struct LineBuffer {
  char* const Text;
  std::size_t Length = 0;

  void Append(std::string_view text) {
    std::memcpy(Text + Length, text.data(), text.size());
    Length += text.size();
  }
  void Append(char ch) { Text[Length++] = ch; }
  // An escape from the table, moved a whole slot at a time.
  void AppendSgr(std::string_view sgr) {
    std::memcpy(Text + Length, sgr.data(), kSgrSlot);
    Length += sgr.size();
  }
  // The escape when pending, else nothing: the slot is moved either way.
  void AppendSgrIf(std::string_view sgr, bool pending) {
    std::memcpy(Text + Length, sgr.data(), kSgrSlot);
    Length += pending ? sgr.size() : 0;
  }
  // As an OutputLine holds it: never more than its capacity.
  std::string_view View() const {
    return {Text, Length < OutputLine::Capacity() ? Length : OutputLine::Capacity()};
  }
};

[[gnu::always_inline]] inline void AppendRowEscape(LineBuffer& line, int row) {
  line.Append("\x1b[");
  line.Append(RowText[row]);
  line.Append(";1H");
}

// What the walk changes at every cell (the saved-line writer's facts are apart).
struct Cursor {
  std::uint8_t CurAttr = 0;   // attribute whose escape was last taken into account
  std::uint8_t NextAttr = 0;  // the attribute of the cell whose character comes next
  bool SgrPending = false;    // the escape built last goes before the next character
  int ColumnCount = 0;        // characters of the current row already appended
  bool EndsAtRowEnd = false;  // the last character appended was the 80th of its row
  bool RowCrossed = false;    // a row was completed since the last line was stored
};

// The framing escape the answers choose, and the portable form's start.
[[gnu::always_inline]] inline void Open(LineBuffer& line, const ColourAnswers& answers,
                                        const Cursor& run, std::string_view& sgr) {
  line.Append(answers.ClearFirst && answers.Portable ? kClearAndHome
              : answers.ClearFirst                   ? std::string_view("\x1b[2J")
              : answers.HomeFirst                    ? std::string_view("\x1b[H")
                                                     : std::string_view("\x1b[25;1H"));
  // Cells in attribute 0 before any change would otherwise take the terminal's own colours.
  if (answers.Portable && run.NextAttr == run.CurAttr) {
    sgr = SgrFor(run.CurAttr);
    line.AppendSgr(sgr);
  }
}

// The image byte the walk ends before. Rows beyond the image's 25 are never
// read; a count of 0 or less walks one byte and ends one line. The product is
// an int: a count below -204 times 160 does not fit 16 bits.
int WalkEnd(std::int16_t activeLines) {
  return LimitActiveLines(activeLines) * kRowBytes;
}

// Where the colour changes: bit j set when cell j's attribute differs from
// cell j - 1's, for the cells 1 to 1999; cell 2000 (the image's zero tail)
// always set. Found once an image, sixteen cells at a time, so that a run's
// length is a bit scan instead of a look at each cell.
struct ColourChanges {
  std::array<std::uint64_t, kScreenCells / 64 + 2> Words{};
  // The colour changes at nearly every cell: the per-byte steps then guess
  // every change right and are faster than runs of one cell.
  bool Dense = false;

  explicit ColourChanges(const ImageBuffer& image) {
    const auto attribute = [&image](int cell) {
      return image[static_cast<std::size_t>(2 * cell + 1)];
    };
    int count = 0;  // of the changes
    int cell = 1;
#if defined(__SSE2__)
    for (; cell < 16; ++cell) count += Mark(cell, attribute(cell) != attribute(cell - 1));
    // Sixteen cells a turn against the cells before them; a word's bits stored once.
    const __m128i attributes = _mm_set1_epi16(static_cast<short>(0xFF00));
    const auto attributesAt = [&](const std::uint8_t* at) {
      return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), attributes);
    };
    __m128i sames = _mm_setzero_si128();  // 255 for each cell like the one before, in two sums
    std::uint64_t word = 0;
    for (; cell < kScreenCells; cell += 16) {
      const std::uint8_t* const at = image.data() + static_cast<std::size_t>(2 * cell);
      const __m128i same =
          _mm_packs_epi16(_mm_cmpeq_epi16(attributesAt(at), attributesAt(at - 2)),
                          _mm_cmpeq_epi16(attributesAt(at + 16), attributesAt(at + 14)));
      sames = _mm_add_epi64(sames, _mm_sad_epu8(same, _mm_setzero_si128()));
      const auto kept = static_cast<unsigned>(_mm_movemask_epi8(same));
      word |= std::uint64_t{~kept & 0xFFFFu} << (cell % 64);
      if (cell % 64 == 48 || cell + 16 >= kScreenCells) {
        Words[static_cast<std::size_t>(cell / 64)] |= word;
        word = 0;
      }
    }
    const auto sum = static_cast<int>(_mm_cvtsi128_si32(sames) +
                                      _mm_cvtsi128_si32(_mm_unpackhi_epi64(sames, sames)));
    count += kScreenCells - 16 - sum / 255;
#else
    for (; cell < kScreenCells; ++cell) count += Mark(cell, attribute(cell) != attribute(cell - 1));
#endif
    Mark(kScreenCells, true);
    Dense = count > kScreenCells * 7 / 8;
  }

  int Mark(int cell, bool change) {
    Words[static_cast<std::size_t>(cell / 64)] |= std::uint64_t{change} << (cell % 64);
    return change ? 1 : 0;
  }
};

// The characters of count cells from cell from on, into out; up to 7 bytes
// past them may be written too.
[[gnu::always_inline]] inline void CopyCharacters(const ImageBuffer& image, int from, int count,
                                                  char* out) {
#if defined(__SSE2__)
  const __m128i characters = _mm_set1_epi16(0x00FF);
  for (int i = 0; i < count; i += 8) {
    const __m128i cells = _mm_loadu_si128(
        reinterpret_cast<const __m128i*>(image.data() + static_cast<std::size_t>(2 * (from + i))));
    const __m128i packed = _mm_packus_epi16(_mm_and_si128(cells, characters), cells);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), packed);
  }
#else
  for (int i = 0; i < count; ++i)
    out[i] = static_cast<char>(image[static_cast<std::size_t>(2 * (from + i))]);
#endif
}

// The walk's running values besides the run's: what the state shows of it.
struct Walk {
  std::string_view Sgr = NoSgr();  // the escape built last; always a slot of the table
  int RowNo = 1;                   // the screen row being encoded, from 1
  int EscapeCount = 1;
  int FileLines = 0;
};

// Up to n cells of the colour from the character byte k (behind the escape
// pending), as many as the per-byte steps would only append: no row's 80th,
// no line end and not the walk's last byte among them.
[[gnu::always_inline]] inline void TakeStretch(const ImageBuffer& image, int n, Cursor& run,
                                               Walk& walk, LineBuffer& line, int& k, int end) {
  const int cell = k / 2;
  const int pending = run.SgrPending ? static_cast<int>(walk.Sgr.size()) : 0;
  const int most =
      std::min({kScreenColumns - 1 - run.ColumnCount, (end - 1) / 2 - cell,
                kLineLengthLimit - static_cast<int>(walk.Sgr.size() + line.Length) - pending});
  const int taken = std::min(n, most);
  if (taken <= 0) return;
  line.AppendSgrIf(walk.Sgr, run.SgrPending);
  CopyCharacters(image, cell, taken, line.Text + line.Length);
  line.Length += static_cast<std::size_t>(taken);
  run.ColumnCount += taken;
  run.EndsAtRowEnd = false;
  run.SgrPending = false;
  k += 2 * taken;
}

// Whole runs of one colour from the character byte k on, each behind the
// escape pending and followed by the next colour's escape, as the per-byte
// steps would append them, while no row's 80th, no line end and not the
// walk's last byte is among a run's cells; then as much of the run it stops
// at as they would only append. The colour changes' bits are taken one by
// one and the walk's values held here until the end, so the next run waits
// only on the last bit scan.
[[gnu::always_inline]] inline void TakeRuns(const ImageBuffer& image, const ColourChanges& changes,
                                            Cursor& run, Walk& walk, LineBuffer& line, int& k,
                                            int end) {
  // Room for the escape slots and the characters (8 at a time) written past a full line.
  static_assert(kLineLengthLimit + static_cast<int>(kSgrSlot) + 8 <= static_cast<int>(kLineRoom));
  const int first = k / 2;  // its colour is the one taken last
  // The furthest a run may end: before the row's 80th and the walk's last cell.
  const int furthest = std::min(first - run.ColumnCount + kScreenColumns - 1, (end - 1) / 2);
  auto word = static_cast<std::size_t>((first + 1) / 64);
  std::uint64_t bits = changes.Words[word] & ~std::uint64_t{0} << ((first + 1) % 64);
  int cell = first;
  int length = static_cast<int>(line.Length);
  std::string_view sgr = walk.Sgr;
  bool pending = run.SgrPending;
  int escapes = 0;
  int rest = 0;  // the cells after cell in its colour, of the run the loop stops at
  for (;;) {
    while (bits == 0) bits = changes.Words[++word];  // the mark of cell 2000 ends the search
    const int change = static_cast<int>(word) * 64 + __builtin_ctzll(bits);
    const std::uint8_t next = image[static_cast<std::size_t>(2 * change + 1)];
    const int escape = pending ? static_cast<int>(sgr.size()) : 0;
    const int longer =
        std::max(static_cast<int>(sgr.size()), static_cast<int>(sgr_table::LengthOf(next)));
    if (change > furthest || longer + length + escape + change - cell > kLineLengthLimit) {
      rest = change - cell - 1;
      break;
    }
    std::memcpy(line.Text + length, sgr.data(), kSgrSlot);
    length += escape;
    CopyCharacters(image, cell, change - cell, line.Text + length);
    length += change - cell;
    cell = change;
    sgr = SgrFor(next);
    pending = true;
    ++escapes;
    bits &= bits - 1;
  }
  if (cell > first) {
    line.Length = static_cast<std::size_t>(length);
    run.ColumnCount += cell - first;
    run.EndsAtRowEnd = false;
    run.SgrPending = true;
    run.CurAttr = run.NextAttr = image[static_cast<std::size_t>(2 * cell + 1)];
    walk.Sgr = sgr;
    walk.EscapeCount += escapes;
    k = 2 * cell;
  }
  TakeStretch(image, rest, run, walk, line, k, end);
}

[[gnu::always_inline]] inline void Publish(EncoderState& state, const Walk& walk, int k) {
  state.RowNo = static_cast<std::int16_t>(walk.RowNo);
  state.EscapeCount = static_cast<std::int16_t>(walk.EscapeCount);
  state.FileLines = static_cast<std::int16_t>(walk.FileLines);
  state.CellIndex = static_cast<std::int16_t>(k);
  state.CurrentSgr = walk.Sgr;
}

// A character, behind its colour escape when one is pending; a row's 80th
// crosses into the next row (behind its row escape in the positioned form).
[[gnu::always_inline]] inline void PutCharacter(LineBuffer& line, Cursor& run, Walk& walk,
                                                std::uint8_t ch, bool positioned,
                                                EncoderObserver* observer) {
  if (run.SgrPending) line.AppendSgr(walk.Sgr);
  line.Append(static_cast<char>(ch));
  if (++run.ColumnCount == kScreenColumns) {
    if (observer != nullptr) observer->RowDone(walk.RowNo);
    ++walk.RowNo;
    if (positioned) AppendRowEscape(line, walk.RowNo);
    run.ColumnCount = 0;
    run.RowCrossed = true;
    run.EndsAtRowEnd = true;
  } else {
    run.EndsAtRowEnd = false;
  }
  run.SgrPending = false;
}

// The positioned form hands the line on at once (through handOn); its
// continuation goes back to the saved place, or to the next row's start
// after a row's end.
template <typename HandOn>
[[gnu::always_inline]] inline void EndPositionedLine(LineBuffer& line, const Cursor& run,
                                                     const Walk& walk, bool portable, bool last,
                                                     HandOn handOn) {
  const std::string_view sgr = walk.Sgr;
  if (!run.EndsAtRowEnd) {
    line.Append(kSave);
    if (portable) line.Append(kResetEscape);
    handOn();
    line.Length = 0;
    // The xterm family brings the saved colour back with the position.
    if (portable) line.Append(kRestore);
    line.AppendSgr(sgr);
    if (!portable) line.Append(kRestore);
    return;
  }
  if (portable) line.Append(kResetEscape);
  handOn();
  if (last) return;
  line.Length = 0;
  line.AppendSgr(sgr);
  AppendRowEscape(line, walk.RowNo);
}

// The unpositioned form stores the line with the facts its successor's
// cursor prefix is chosen from, and begins the continuation.
template <typename LineEnded>
[[gnu::always_inline]] inline void StoreLine(LineBuffer& line, Cursor& run, EncoderRun& saved,
                                             std::string_view sgr, bool portable,
                                             EncoderState& state, LineEnded lineEnded) {
  saved.LineFlags[saved.SavedIndex] = {run.EndsAtRowEnd, run.RowCrossed};
  if (!run.EndsAtRowEnd) line.Append(kSave);
  if (portable) line.Append(kResetEscape);
  lineEnded();
  state.LineTable[saved.SavedIndex] = line.View();
  line.Length = 0;
  line.AppendSgr(sgr);
  run.RowCrossed = false;
  ++saved.SavedIndex;
}

// An output line was ended: its length and number to the watcher, if any.
template <bool kWatched>
void Watch(EncoderObserver* observer, const LineBuffer& line, const Walk& walk) {
  if constexpr (kWatched)
    observer->LineEnded(static_cast<int>(line.View().size()), walk.FileLines + 1);
}

// The state shows where the walk stopped, and the watcher sees its last byte.
template <bool kWatched>
[[gnu::always_inline]] inline void EndWalk(EncoderState& state, const Walk& walk, int k,
                                           const LineBuffer& line, EncoderObserver* observer) {
  Publish(state, walk, k);
  state.OutLine = line.View();
  if constexpr (kWatched) observer->ByteDone(k);
}

// How a walk goes: byte by byte with a watcher; without one, where every
// hook folds away (a conversion of the command line watches nothing), byte
// by byte or by runs of one colour.
enum class Walking { Watched, ByteByByte, Runs };

// The walk, made three times. Its steps are lambdas marked always_inline
// (the GNU spelling, the only one a lambda takes), so no address of the
// walk's values leaves it; each walk is a function of its own (inlined
// where it is chosen, the per-byte walk lost a fifth of its speed).
template <Walking kHow>
[[gnu::noinline]] void WalkImage(const ImageBuffer& image, const ColourAnswers& answers,
                                 EncoderState& state, EncoderObserver* const given,
                                 const ColourChanges* const changes) {
  constexpr bool kWatched = kHow == Walking::Watched;
  EncoderObserver* const observer = kWatched ? given : nullptr;
  const bool positioned = answers.ClearFirst || answers.HomeFirst;
  Cursor run{.NextAttr = image[1]};
  EncoderRun saved;
  Walk walk;
  char text[kLineRoom];
  LineBuffer line{text};
  Open(line, answers, run, walk.Sgr);
  const int end = WalkEnd(answers.ActiveLines);
  auto buildSgr = [&](std::uint8_t attribute) __attribute__((always_inline)) {
    walk.Sgr = SgrFor(attribute);
    if constexpr (kWatched) observer->EscapeBuilt(walk.Sgr, walk.EscapeCount);
  };
  // Ends the line being assembled and begins its continuation.
  auto endLine = [&](int k, bool last) __attribute__((always_inline)) {
    // The continuation opens with the next character's colour; the walk builds
    // and counts the same escape again before that character.
    if (!last && run.CurAttr != run.NextAttr) buildSgr(run.NextAttr);
    if (positioned) {
      EndPositionedLine(line, run, walk, answers.Portable, last, [&] {
        // The state shows the walk as it stands, for a sink that fails and ends the program here.
        Publish(state, walk, k);
        state.Sink(line.View(), kPlace);
        Watch<kWatched>(observer, line, walk);
      });
    } else {
      StoreLine(line, run, saved, walk.Sgr, answers.Portable, state,
                [&] { Watch<kWatched>(observer, line, walk); });
    }
    ++walk.FileLines;
    run.SgrPending = false;
  };
  // Before each byte: a colour change takes its escape.
  auto takeColour = [&]() __attribute__((always_inline)) {
    if (run.CurAttr == run.NextAttr) return;
    buildSgr(run.NextAttr);
    run.CurAttr = run.NextAttr;
    run.SgrPending = true;
    ++walk.EscapeCount;
  };
  // After each byte: the line ends by the length rule or at the walk's end.
  int k = 0;
  auto byteDone = [&]() __attribute__((always_inline)) {
    if constexpr (kWatched) observer->ByteDone(k);
    const bool last = ++k >= end;  // end never passes the image's 4000 bytes
    if (walk.Sgr.size() + line.Length > kLineLengthLimit || last) endLine(k, last);
    return last;
  };
  // A cell a turn (unwatched, runs of one colour), char then attribute byte.
  takeColour();  // later characters find their colour taken at the byte before
  for (;;) {
    if constexpr (kHow == Walking::Runs) TakeRuns(image, *changes, run, walk, line, k, end);
    PutCharacter(line, run, walk, image[static_cast<std::size_t>(k)], positioned, observer);
    // After cell 1999 this is byte 4001, inside the buffer's zero tail.
    run.NextAttr = image[static_cast<std::size_t>(k) + 3];
    if (byteDone()) break;  // a count of 0 or less ends after one byte
    takeColour();
    if (byteDone()) break;
  }
  EndWalk<kWatched>(state, walk, k, line, observer);
  if (!positioned) WriteSavedLines(saved, state);
}

}  // namespace

void EncodeColour(const ImageBuffer& image, const ColourAnswers& answers, EncoderState& state,
                  EncoderObserver* observer) {
  if (observer != nullptr) {
    WalkImage<Walking::Watched>(image, answers, state, observer, nullptr);
  } else {
    const ColourChanges changes(image);
    if (changes.Dense) {
      WalkImage<Walking::ByteByByte>(image, answers, state, nullptr, nullptr);
    } else {
      WalkImage<Walking::Runs>(image, answers, state, nullptr, &changes);
    }
  }
}
