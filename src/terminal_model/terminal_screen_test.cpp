// Transcripts of the terminal models: bytes pushed, cells expected. Each
// behaviour here was first seen in DOSBox's console or a tmux pane.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "terminal_model/terminal_runs.hpp"

namespace {

TerminalScreen Show(const TerminalPolicy& policy, std::string_view bytes) {
  return RunTerminal(policy, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Column and row from 1, as the messages give them.
std::uint8_t Char(const TerminalScreen& s, int column, int row) {
  return s.Cells[CellOffset(column, row)];
}
std::uint8_t Attr(const TerminalScreen& s, int column, int row) {
  return s.Cells[CellOffset(column, row) + 1];
}
std::string Text(const TerminalScreen& s, int column, int row, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) out += static_cast<char>(Char(s, column + i, row));
  return out;
}

class BothModels : public ::testing::TestWithParam<const TerminalPolicy*> {};

TEST_P(BothModels, SgrMapsAnsiColoursBackToPcAttributes) {
  // blink, blue background (ANSI 4, PC 1), bold red (ANSI 1, PC 4): 9C.
  TerminalScreen s = Show(*GetParam(), "\x1b[0;5;44;1;31mA\x1b[0mB\x1b[36;43mC\x1b[mD");
  EXPECT_EQ(Attr(s, 1, 1), 0x9C);
  EXPECT_EQ(Attr(s, 2, 1), 0x07);
  EXPECT_EQ(Attr(s, 3, 1), 0x63);  // cyan on brown: ANSI 6 and 3 are PC 3 and 6
  EXPECT_EQ(Attr(s, 4, 1), 0x07);
  EXPECT_EQ(Text(s, 1, 1, 4), "ABCD");
}

TEST_P(BothModels, CursorMovesStopAtTheEdges) {
  TerminalScreen s = Show(*GetParam(),
                          "\x1b[5;10HA\x1b[2AB\x1b[9AC\x1b[3BD\x1b[4DE\x1b[99CF"
                          "\x1b[200;79HG\x1b[0;0fH");
  EXPECT_EQ(Char(s, 10, 5), 'A');
  EXPECT_EQ(Char(s, 11, 3), 'B');
  EXPECT_EQ(Char(s, 12, 1), 'C');
  EXPECT_EQ(Char(s, 13, 4), 'D');
  EXPECT_EQ(Char(s, 10, 4), 'E');
  EXPECT_EQ(Char(s, 80, 4), 'F');
  EXPECT_EQ(Char(s, 79, 25), 'G');
  EXPECT_EQ(Char(s, 1, 1), 'H');
}

TEST_P(BothModels, EraseToTheRowEndUsesTheBackground) {
  TerminalScreen s = Show(*GetParam(), "ABCDEF\x1b[1;3H\x1b[44m\x1b[K");
  EXPECT_EQ(Text(s, 1, 1, 4), "AB  ");
  EXPECT_EQ(Attr(s, 3, 1) & 0x70, 0x10);
  EXPECT_EQ(Attr(s, 80, 1) & 0x70, 0x10);
  EXPECT_EQ(Attr(s, 2, 1), 0x07);
}

TEST_P(BothModels, SavedPositionIsTheScreensNotTheTexts) {
  // The position saved on row 25 stays row 25 after the screen scrolled.
  TerminalScreen s = Show(*GetParam(), "\x1b[25;1HAB\x1b[s\r\n\x1b[uC");
  EXPECT_EQ(Text(s, 1, 24, 2), "AB");
  EXPECT_EQ(Char(s, 3, 25), 'C');
  EXPECT_EQ(s.Seen.Scrolls, 1);
  EXPECT_EQ(s.Seen.ScrollRow, 24);
}

TEST_P(BothModels, UnknownSequencesAreSkippedAndCounted) {
  TerminalScreen s = Show(*GetParam(), "A\x1b[5nB\x1b[4mC");
  EXPECT_EQ(Text(s, 1, 1, 3), "ABC");
  EXPECT_EQ(s.Seen.UnknownSequences, 2);
}

INSTANTIATE_TEST_SUITE_P(Terminals, BothModels,
                         ::testing::Values(&kDosConsole, &kBbsTerminal, &kXterm),
                         [](const ::testing::TestParamInfo<const TerminalPolicy*>& p) {
                           return p.param == &kDosConsole ? "Dos"
                                  : p.param == &kXterm    ? "Xterm"
                                                          : "Bbs";
                         });

TEST(DosConsole, WrapsAtColumn80AtOnce) {
  TerminalScreen s = Show(kDosConsole, "\x1b[1;75HABCDEFGHIJ\x1b[5;80HZ\x1b[s\r\n\x1b[uY");
  EXPECT_EQ(Text(s, 75, 1, 6), "ABCDEF");
  EXPECT_EQ(Text(s, 1, 2, 4), "GHIJ");
  // Z in column 80 put the cursor on row 6 at once; that is the saved place.
  EXPECT_EQ(Char(s, 80, 5), 'Z');
  EXPECT_EQ(Char(s, 1, 6), 'Y');
  EXPECT_EQ(s.Seen.Wraps, 2);
  EXPECT_EQ(s.Seen.LineEndsAfterColumn80, 1);
}

TEST(Xterm, WrapsAtColumn80WhenTheNextCharacterComes) {
  TerminalScreen s = Show(kXterm, "\x1b[1;75HABCDEFGHIJ\x1b[5;80HZ\x1b[s\r\n\x1b[uY");
  EXPECT_EQ(Text(s, 75, 1, 6), "ABCDEF");
  EXPECT_EQ(Text(s, 1, 2, 4), "GHIJ");
  // The restored position is column 80 without the wrap waiting: Y replaces Z.
  EXPECT_EQ(Char(s, 80, 5), 'Y');
  EXPECT_EQ(Char(s, 1, 6), ' ');
  EXPECT_EQ(s.Seen.Wraps, 1);
  EXPECT_EQ(s.Seen.LineEndsAfterColumn80, 1);
}

TEST(DosConsole, RestoreBringsBackThePositionOnly) {
  TerminalScreen s = Show(kDosConsole, "\x1b[31mA\x1b[s\x1b[32mB\x1b[uC");
  EXPECT_EQ(Text(s, 1, 1, 2), "AC");
  EXPECT_EQ(Attr(s, 2, 1), 0x02);
  EXPECT_EQ(s.Seen.RestoredColours, 0);
}

TEST(Xterm, RestoreBringsBackTheColourToo) {
  TerminalScreen s = Show(kXterm, "\x1b[31mA\x1b[s\x1b[32mB\x1b[uC\x1b[32mD");
  EXPECT_EQ(Text(s, 1, 1, 3), "ACD");
  EXPECT_EQ(Attr(s, 2, 1), 0x04);
  EXPECT_EQ(s.Seen.RestoredColours, 1);
  EXPECT_EQ(s.Marks[1], kMarkRestoredColour);
  EXPECT_EQ(s.Marks[2], 0);  // a colour escape ends the restored colour
}

TEST(DosConsole, ClearFillsWithTheCurrentAttributeAndHomes) {
  TerminalScreen s = Show(kDosConsole, "\x1b[44;33mQ\x1b[2JX\x1b[2;2H\x1b[1JY");
  EXPECT_EQ(Char(s, 1, 1), 'Y');  // every ESC [J clears all and homes
  EXPECT_EQ(Attr(s, 1, 1), 0x16);
  EXPECT_EQ(Attr(s, 80, 25), 0x16);
}

TEST(Xterm, ClearKeepsTheCursorAndFillsWithTheBackground) {
  TerminalScreen s = Show(kXterm, "\x1b[44;33mQ\x1b[2JX\x1b[2;2HAB\x1b[1JC\x1b[0JD");
  EXPECT_EQ(Char(s, 1, 1), ' ');
  EXPECT_EQ(Attr(s, 1, 1), 0x17);
  EXPECT_EQ(Text(s, 1, 2, 5), "   CD");  // ESC [1J erased up to the cursor, ESC [0J after it
  EXPECT_EQ(Char(s, 2, 1), ' ');
}

TEST(DosConsole, ControlBytesAreGlyphsExceptTheConsolesOwn) {
  // 01 02 0B 0C 0E 7F are drawn; BEL is not; BS moves back; LF alone also returns.
  TerminalScreen s = Show(kDosConsole, "\x01\x02\x07\x0b\x0c\x0e\x7fZ\x08\x08W\nA\tB");
  EXPECT_EQ(Text(s, 1, 1, 7), "\x01\x02\x0b\x0c\x0eWZ");
  EXPECT_EQ(Char(s, 1, 2), 'A');
  EXPECT_EQ(Text(s, 2, 2, 8), "       B");
}

TEST(Xterm, ControlBytesAreNeverDrawn) {
  TerminalScreen s = Show(kXterm, "\x01\x02\x07\x0b\x0c\x0e\x7fZ\x08\x08W\nA\tB");
  EXPECT_EQ(Char(s, 1, 3), 'W');  // VT and FF are line feeds; BS stops at column 1
  EXPECT_EQ(Char(s, 2, 4), 'A');  // LF keeps the column
  EXPECT_EQ(Char(s, 9, 4), 'B');
}

TEST(DosConsole, EndOfFileByteEndsTheText) {
  EXPECT_EQ(Text(Show(kDosConsole,
                      "AB\x1a"
                      "CD"),
                 1, 1, 4),
            "AB  ");
  EXPECT_EQ(Text(Show(kXterm,
                      "AB\x1a"
                      "CD"),
                 1, 1, 4),
            "ABCD");
}

TEST(DosConsole, GrammarEndsAtTheFirstByteThatIsNoParameter) {
  // ESC 7 and ESC 8 are dropped with their byte; "?" ends ESC [ at once.
  TerminalScreen s = Show(kDosConsole,
                          "A\x1b"
                          "7B\x1b"
                          "8C\x1b[?5hD");
  EXPECT_EQ(Text(s, 1, 1, 6), "ABC5hD");
  EXPECT_EQ(s.Seen.UnknownSequences, 3);
}

TEST(Xterm, GrammarKnowsPrivateModesAndEsc7) {
  TerminalScreen s = Show(kXterm,
                          "A\x1b"
                          "7B\x1b"
                          "8C\x1b[?5hD");
  EXPECT_EQ(Text(s, 1, 1, 4), "ACD ");
  EXPECT_EQ(s.Seen.UnknownSequences, 1);
}

TEST(BothScroll, TheLastRowsLineEndScrolls) {
  for (const TerminalPolicy* policy : {&kDosConsole, &kXterm}) {
    TerminalScreen s = Show(*policy, "\x1b[44;33mAB\x1b[K\x1b[25;1HX\r\nY");
    EXPECT_EQ(Char(s, 1, 24), 'X') << policy->Name;
    EXPECT_EQ(Char(s, 1, 25), 'Y') << policy->Name;
    EXPECT_EQ(Char(s, 1, 1), ' ') << policy->Name;  // row 1 went off the top
    EXPECT_EQ(s.Seen.Scrolls, 1);
  }
  // The DOS console brings in grey on black; the xterm family the background.
  EXPECT_EQ(Attr(Show(kDosConsole, "\x1b[44m\x1b[25;1H\r\n"), 5, 25), 0x07);
  EXPECT_EQ(Attr(Show(kXterm, "\x1b[44m\x1b[25;1H\r\n"), 5, 25), 0x17);
}

TEST(DosConsole, CharacterInTheLastCellScrollsAtOnce) {
  TerminalScreen s = Show(kDosConsole, "\x1b[25;80HG");
  EXPECT_EQ(Char(s, 80, 24), 'G');
  EXPECT_EQ(s.Seen.Scrolls, 1);
  TerminalScreen x = Show(kXterm, "\x1b[25;80HG");
  EXPECT_EQ(Char(x, 80, 25), 'G');
  EXPECT_EQ(x.Seen.Scrolls, 0);
}

TEST(Xterm, WrapWaitingInColumn80) {
  // BS takes the waiting wrap back; HT does nothing; ESC [K erases nothing of
  // the row; ESC [2D counts from column 81.
  TerminalScreen s = Show(kXterm,
                          "\x1b[1;79HAB\x08"
                          "C\x1b[2;79HAB\x08\x08"
                          "D\x1b[3;80HE\tF");
  EXPECT_EQ(Text(s, 79, 1, 2), "AC");
  EXPECT_EQ(Text(s, 78, 2, 3), " DB");
  EXPECT_EQ(Char(s, 80, 3), 'E');
  EXPECT_EQ(Char(s, 1, 4), 'F');
  TerminalScreen k = Show(kXterm, std::string(80, 'x') + "\x1b[44m\x1b[K\x1b[2DQ");
  EXPECT_EQ(Char(k, 80, 1), 'x');
  EXPECT_EQ(Attr(k, 80, 1), 0x07);
  EXPECT_EQ(Char(k, 79, 1), 'Q');
}

TEST(DosConsole, ParametersAreKeptInAByte) {
  TerminalScreen s = Show(kDosConsole, "\x1b[5;300HB");
  EXPECT_EQ(Char(s, 44, 5), 'B');
  EXPECT_EQ(Char(Show(kXterm, "\x1b[5;300HB"), 80, 5), 'B');
}

TEST(DosConsole, PlainResetKeepsTheCellsColour) {
  // After ESC [0m (or a list ending in 0) characters take the colour of the
  // cell they land on; any other code ends that.
  TerminalScreen s = Show(kDosConsole, "\x1b[44m\x1b[2J\x1b[0mA\x1b[31mB\x1b[0;mC\x1b[32;0mD");
  EXPECT_EQ(Attr(s, 1, 1), 0x17);
  EXPECT_EQ(Attr(s, 2, 1), 0x04);
  EXPECT_EQ(Attr(s, 3, 1), 0x17);
  EXPECT_EQ(Attr(s, 4, 1), 0x17);
  TerminalScreen x = Show(kXterm, "\x1b[44m\x1b[2J\x1b[0mA");
  EXPECT_EQ(Attr(x, 1, 1), 0x07);
}

}  // namespace

namespace {

// The BBS terminal, as SyncTERM's manual has it: each case beside the other
// two terminals, which it takes after in part.
TEST(BbsTerminal, WrapsAtColumn80AtOnce) {
  TerminalScreen s = Show(kBbsTerminal, "\x1b[1;75HABCDEFGHIJ\x1b[5;80HZ\x1b[s\r\n\x1b[uY");
  EXPECT_EQ(Text(s, 1, 2, 4), "GHIJ");
  EXPECT_EQ(Char(s, 80, 5), 'Z');
  EXPECT_EQ(Char(s, 1, 6), 'Y');  // the saved place is after the wrap, as on DOS
  EXPECT_EQ(s.Seen.Wraps, 2);
}

TEST(BbsTerminal, ClearScreenHomesAndFillsWithTheBackground) {
  TerminalScreen s = Show(kBbsTerminal, "\x1b[44;33mQ\x1b[5;5H\x1b[2JX");
  EXPECT_EQ(Char(s, 1, 1), 'X');  // ESC [2J homed; xterm leaves X at 5,5
  EXPECT_EQ(Attr(s, 1, 1), 0x16);
  EXPECT_EQ(Attr(s, 80, 25), 0x17);  // the background, with light grey
  EXPECT_EQ(Show(kXterm, "\x1b[5;5H\x1b[2JX").Cells[CellOffset(5, 5)], 'X');
  // Only the whole clear homes.
  EXPECT_EQ(Show(kBbsTerminal, "\x1b[3;3H\x1b[1JY").Cells[CellOffset(3, 3)], 'Y');
}

TEST(BbsTerminal, RestoreBringsBackThePositionOnly) {
  TerminalScreen s = Show(kBbsTerminal, "\x1b[31mA\x1b[s\x1b[32mB\x1b[uC");
  EXPECT_EQ(Text(s, 1, 1, 2), "AC");
  EXPECT_EQ(Attr(s, 2, 1), 0x02);
  EXPECT_EQ(s.Seen.RestoredColours, 0);
}

TEST(BbsTerminal, RowsThatScrollInTakeTheCurrentBackground) {
  TerminalScreen s = Show(kBbsTerminal, "\x1b[25;1H\x1b[0;44;33mX\r\n\x1b[41mY\x1b[25;80HZ");
  EXPECT_EQ(Char(s, 1, 23), 'X');
  EXPECT_EQ(Attr(s, 5, 24), 0x17);  // scrolled in by the line end, in blue
  // Z in the last cell wraps at once and scrolls a red row in.
  EXPECT_EQ(Char(s, 80, 24), 'Z');
  EXPECT_EQ(Attr(s, 5, 25), 0x47);
  EXPECT_EQ(s.Seen.Scrolls, 2);
  // The DOS console fills the same rows with light grey on black.
  EXPECT_EQ(Attr(Show(kDosConsole, "\x1b[25;1H\x1b[0;44;33mX\r\n"), 5, 25), 0x07);
}

TEST(BbsTerminal, ControlBytesAreGlyphsButSyncTermsOwn) {
  // NUL and BEL are dropped, BS HT LF CR act, FF clears; the rest are glyphs.
  static constexpr char kBytes[] =
      "A\x01\x0E\x00\x07"
      "B\x0b\x1a\x7f\x1f";
  TerminalScreen s = Show(kBbsTerminal, std::string_view(kBytes, sizeof kBytes - 1));
  EXPECT_EQ(Text(s, 1, 1, 8),
            "A\x01\x0e"
            "B\x0b\x1a\x7f\x1f");
  EXPECT_EQ(s.Seen.UndrawnControls, 2);
  s = Show(kBbsTerminal,
           "\x1b[44m\x1b[5;5HAB\x0c"
           "C");
  EXPECT_EQ(Char(s, 1, 1), 'C');  // FF cleared the screen and homed
  EXPECT_EQ(Char(s, 5, 5), ' ');
  EXPECT_EQ(Attr(s, 5, 5), 0x17);
}

TEST(BbsTerminal, IceSwitchesBeforeTheFirstCellStopTheBlinking) {
  EXPECT_TRUE(Show(kBbsTerminal, "\x1b[?33h\x1b[?35h\r\x1b[K\x1b[5;44mA").Seen.IceColours);
  EXPECT_FALSE(Show(kBbsTerminal, "\x1b[?33h\x1b[5;44mA").Seen.IceColours)
      << "bright backgrounds alone still blink";
  EXPECT_FALSE(Show(kBbsTerminal, "A\x1b[?33h\x1b[?35hB").Seen.IceColours)
      << "A was drawn before the switches";
  const TerminalScreen s = Show(kBbsTerminal, "\x1b[?33h\x1b[?35hA");
  EXPECT_EQ(s.Seen.UnknownSequences, 0);
  EXPECT_EQ(Show(kXterm, "\x1b[?33h\x1b[?35hA").Seen.UnknownSequences, 2);
  EXPECT_FALSE(Show(kXtermJs, "\x1b[?33h\x1b[?35hA").Seen.IceColours);
}

// xterm.js keeps the saved row against its buffer: the rows scrolled into
// the scrollback since the save bring the cursor back higher. Seen in
// @xterm/headless with its scrollback of 1000 rows.
TEST(XtermJs, SavedRowFollowsTheBufferScrollbackIncluded) {
  TerminalScreen s = Show(kXtermJs, "\x1b[25;1HA\x1b[s\r\n\x1b[u\x1b[AB");
  EXPECT_EQ(Char(s, 1, 24), 'A');
  EXPECT_EQ(Char(s, 2, 23), 'B');
  s = Show(kXterm, "\x1b[25;1HA\x1b[s\r\n\x1b[u\x1b[AB");  // tmux: both on row 24
  EXPECT_EQ(Text(s, 1, 24, 2), "AB");
  // Saved on row 1: two scrolls leave the saved row above the screen's top.
  s = Show(kXtermJs, "X\x1b[s\x1b[25;1H\r\n\r\n\x1b[uB");
  EXPECT_EQ(Text(s, 1, 1, 2), " B");
  EXPECT_EQ(s.Cursor, (CellPosition{2, 0}));
}

TEST(XtermJs, WaitingWrapCountsFromColumn80) {
  // BS and ESC [D from column 80; a LF drops the waiting wrap (tmux keeps it).
  TerminalScreen s =
      Show(kXtermJs,
           "\x1b[1;79HAB\x08"
           "C\x1b[2;1H" +
               std::string(80, 'y') + "\x1b[2DQ\x1b[3;1H" + std::string(80, 'w') + "\nS");
  EXPECT_EQ(Text(s, 79, 1, 2), "CB");
  EXPECT_EQ(Char(s, 78, 2), 'Q');
  EXPECT_EQ(Char(s, 80, 4), 'S');
  s = Show(kXterm,
           "\x1b[1;79HAB\x08"
           "C\x1b[3;1H" +
               std::string(80, 'w') + "\nS");
  EXPECT_EQ(Text(s, 79, 1, 2), "AC");
  EXPECT_EQ(Char(s, 1, 5), 'S');
}

// The four read at once must each show what it shows alone, above all where
// the two grammars part: raw ESC bytes, parameters past a byte, sequences
// cut by an end-of-file byte or by the file's end, more parameters than kept;
// and where xterm.js, following xterm, parts from it: BS, a line feed or
// ESC [D with a wrap waiting, ESC [u or ESC 8 after a scroll.
TEST(FourAtOnce, EachScreenIsTheOneItShowsAlone) {
  const std::string screenful(2100, 'x');
  const std::string cases[] = {
      "",
      "\x1b[2J\x1b[0;5;44;1;31mAB\x1b[s\r\n\x1b[0;36m\x1b[uC\x1b[2;1HD",
      "AB\x1b\x1b"
      "C\x1b[31mD\x1bXE\x1b"
      "7F\x1b[33m\x1b"
      "8G",
      "\x1b[300mA\x1b[1;65536;44mB\x1b[255;7mC",
      "AB\x1a\x1b[31mCD\r\nEF",
      "\x1b[3\x1a"
      "1mA",
      "\x1b(0A\x1b[?25lB\x1b[ qC\x1b[\x7f"
      "1mD\x1b[1\x18"
      "2mE",
      "AB\x1b[12;",
      "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;300mX\x1b[0;1;2;3;4;5;6;7;8;9;1;2;3;4;5;6;"
      "31mY",
      "\x1b[25;1H" + screenful + "\x1b[u\x1b[K\x1b[1J\x1b[2J\t\b\x07\x0b\x0cZ",
      "|07A|CL|1FB@X1FC@CLS@\x1a|99D",
      std::string(80, 'a') + "\bB" + std::string(79, 'c') + "\x0b\nD\x1b[1;79HEF\x1b[2DG",
      "\x1b[3;5H\x1b[s\x1b[25;1H\n\n\x1b[31m\x1b[uH\x1b"
      "7\x1b[25;1H\r\n\x1b"
      "8I\x1b[uJ",
      "\x1b[s" + screenful + "\x1b[uK\x1b[2;80HL\r\x1b[1;1HM",
  };
  for (const std::string& bytes : cases) {
    const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    for (const HostFormat format : {HostFormat::Ansi, HostFormat::Pipe, HostFormat::PcBoard}) {
      for (const int keep : {0, 40}) {
        const std::array<TerminalScreen, 4> all =
            RunTerminals(kVerifyTerminals, span, format, {.KeepRows = keep});
        for (std::size_t i = 0; i < all.size(); ++i) {
          const TerminalPolicy* policy = kVerifyTerminals[i];
          EXPECT_TRUE(all[i] == RunTerminal(*policy, span, format, {.KeepRows = keep}))
              << policy->Name << ", format " << static_cast<int>(format) << ", rows kept " << keep
              << ": " << bytes.substr(0, 60);
        }
      }
    }
  }
}

}  // namespace

namespace {

// A screen of 24 rows: positions stop at row 24, a line end there scrolls,
// and the cells' 25th row is never drawn on.
TEST(TwentyFourRows, TheBottomRowIsThe24th) {
  for (const TerminalPolicy* policy : kVerifyTerminals) {
    const std::string bytes = "\x1b[30;1HA\r\nB\x1b[99BC";
    const TerminalScreen s =
        RunTerminal(*policy, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                    HostFormat::Ansi, {.Rows = 24});
    EXPECT_EQ(Char(s, 1, 23), 'A') << policy->Name;
    EXPECT_EQ(Text(s, 1, 24, 2), "BC") << policy->Name;
    EXPECT_EQ(Text(s, 1, 25, 3), "   ") << policy->Name;
    EXPECT_EQ(s.Seen.Scrolls, 1) << policy->Name;
  }
}

}  // namespace
