// The control-byte table against bytes: each control between two letters on
// each terminal, and where the second letter lands, as DOSBox, tmux, SyncTERM
// and xterm.js were seen to put it.
#include "terminal_model/control_table.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "terminal_model/terminal_policy.hpp"
#include "terminal_model/terminal_runs.hpp"

namespace {

// One letter a byte, 00h-1Fh then DEL (1Bh, ESC, is no control and skipped):
// g drawn as a glyph, d dropped, b back one, t tab, T tab writing blanks,
// l line feed keeping the column, n line feed to column 1, r carriage
// return, c screen cleared and cursor home, e end of the text.
struct Expected {
  const TerminalPolicy* Terminal;
  const char* Bytes;  // 33 letters
};

constexpr Expected kSeen[] = {
    //               00h     08h     10h     18h     DEL
    {&kDosConsole, /**/ "gggggggdbTnggrggggggggggggexggggg"},
    {&kXterm, /*     */ "ddddddddbtlllrdddddddddddddxddddd"},
    {&kBbsTerminal, /**/ "dggggggdbtlgcrgggggggggggggxggggg"},
    {&kXtermJs, /*   */ "ddddddddbtlllrdddddddddddddxddddd"},
};

TEST(ControlTable, EachByteActsAsTheTerminalWasSeenToAct) {
  for (const Expected& e : kSeen) {
    const std::string letters = e.Bytes;
    ASSERT_EQ(letters.size(), kControlRows) << e.Terminal->Name;
    for (std::size_t row = 0; row < kControlRows; ++row) {
      if (row == 0x1B) continue;
      const auto byte = static_cast<std::uint8_t>(row == kControlRows - 1 ? 0x7F : row);
      // A at column 5 of row 5, the byte, then B.
      std::string bytes = "\x1b[5;4HzA";
      bytes += static_cast<char>(byte);
      bytes += 'B';
      const TerminalScreen s = RunTerminal(
          *e.Terminal, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
      auto at = [&s](int column, int line) { return s.Cells[CellOffset(column, line)]; };
      const std::string where = std::string(e.Terminal->Name) + ", byte " + std::to_string(byte);
      switch (letters[row]) {
        case 'g':
          EXPECT_EQ(at(6, 5), byte) << where;
          EXPECT_EQ(at(7, 5), 'B') << where;
          break;
        case 'd':
          EXPECT_EQ(at(6, 5), 'B') << where;
          break;
        case 'b':
          EXPECT_EQ(at(5, 5), 'B') << where;
          break;
        case 't':
        case 'T':
          EXPECT_EQ(at(9, 5), 'B') << where;
          EXPECT_EQ(at(6, 5), ' ') << where;
          break;
        case 'l':
          EXPECT_EQ(at(6, 6), 'B') << where;
          break;
        case 'n':
          EXPECT_EQ(at(1, 6), 'B') << where;
          break;
        case 'r':
          EXPECT_EQ(at(1, 5), 'B') << where;
          EXPECT_EQ(at(4, 5), 'z') << where;
          break;
        case 'c':
          EXPECT_EQ(at(1, 1), 'B') << where;
          EXPECT_EQ(at(5, 5), ' ') << where;
          break;
        case 'e':
          EXPECT_EQ(at(5, 5), 'A') << where;
          EXPECT_EQ(at(6, 5), ' ') << where;
          break;
        default:
          ADD_FAILURE() << "no such letter: " << letters[row];
      }
      // Whatever is not drawn and is no line end is named as a cause.
      const bool named =
          letters[row] != 'g' && letters[row] != 'r' && letters[row] != 'e' && byte != 0x0A;
      EXPECT_EQ(s.Seen.UndrawnControls, named ? 1 : 0) << where;
    }
  }
}

// A tab writing blanks draws them in the current colour; one that moves does not.
TEST(ControlTable, OnlyTheDosTabWritesBlanks) {
  const std::string bytes = "\x1b[44mA\tB";
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  EXPECT_EQ(RunTerminal(kDosConsole, span).Cells[CellOffset(4, 1) + 1], 0x17);
  EXPECT_EQ(RunTerminal(kBbsTerminal, span).Cells[CellOffset(4, 1) + 1], 0x07);
}

}  // namespace
