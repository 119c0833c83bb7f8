// The hosts' readers: each format's codes written out by hand from its
// definition, the text that only looks like a code, and codes cut short.
#include "terminal_model/host_code_parser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "terminal_model/terminal_runs.hpp"

namespace {

TerminalScreen Show(HostFormat format, std::string_view bytes,
                    const TerminalPolicy& policy = kDosConsole) {
  return RunTerminal(policy, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                     format);
}

// The first cells' characters and attributes, "A1E B07 ..." style.
std::string Cells(const TerminalScreen& s, int count) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ' ';
    const std::uint8_t ch = s.Cells[static_cast<std::size_t>(i) * 2];
    const std::uint8_t attr = s.Cells[static_cast<std::size_t>(i) * 2 + 1];
    out += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '.';
    out += kHex[attr >> 4];
    out += kHex[attr & 15];
  }
  return out;
}

struct Case {
  HostFormat Format;
  std::string_view Bytes;
  std::string_view Cells;
};

const Case kCases[] = {
    // Pipe: 00-15 foreground, 16-23 background, 24-31 background with blink.
    {HostFormat::Pipe, "|14|17A|04B|28C|23D", "A1E B14 CC4 D74"},
    {HostFormat::Pipe, "|1A|3|32|CX", "|07 107 A07 |07 307 |07 307 207 |07 C07 X07"},
    {HostFormat::Pipe, "||12A", "|07 A0C"},
    // PCBoard: the attribute byte in hex after "@X".
    {HostFormat::PcBoard, "@X1EA@Xc1B@X7", "A1E BC1 @C1 XC1 7C1"},
    {HostFormat::PcBoard, "@@X4FA@CLS", "@07 A4F @4F C4F L4F S4F"},
    // Wildcat: "@", the attribute in hex, "@".
    {HostFormat::Wildcat, "@1E@A@@C1@B@1F", "A1E @1E BC1 @C1 1C1 FC1"},
    {HostFormat::Wildcat, "@7G@A", "@07 707 G07 @07 A07"},
    // PCBoard reads @X00 as "save the colour" and @XFF as "restore it".
    {HostFormat::PcBoard, "@X1EA@X00@X4FB@XFFC", "A1E B4F C1E"},
    {HostFormat::PcBoard, "@XFFA", "A07"},
    // Ctrl-A: letters in ANSI order, 0-7 backgrounds, H, I, N; ^AA is 01h.
    {HostFormat::CtrlA,
     "\x01r\x01HA\x01"
     "4B\x01IC\x01NDE\x01"
     "A",
     "A0C B1C C9C D07 E07 .07"},
    // As Synchronet reads them: 01h and 01h-1Ah is a flag's condition that
    // hides the rest from a caller without the flag (until the same again,
    // or ")"); Z ends the file; a byte over 7Fh moves right; "`[" is ESC "[".
    {HostFormat::CtrlA,
     "A\x01\x01"
     "BC\x01\x01"
     "D\x01\x02"
     "E\x01)F",
     "A07 D07 F07"},
    {HostFormat::CtrlA, "A\x01ZB\x01Z", "A07  07"},
    {HostFormat::CtrlA,
     "A\x01\x83"
     "B",
     "A07  07  07  07  07 B07"},
    {HostFormat::CtrlA, "`[31mA`B", "A04 `04 B04"},
    {HostFormat::CtrlA,
     "\x01"
     "b\x01"
     "6A\x01Q\x01"
     "8B",
     "A31 B31  07"},
    // Avatar: ^V ^A attribute (blink masked), ^V ^B blink, ^Y repeats, ^V ^H moves.
    {HostFormat::Avatar,
     "\x16\x01\x9E"
     "A\x16\x02"
     "B\x19-\x03\x19\x16\x01",
     "A1E B9E -9E -9E -9E .9E"},
    {HostFormat::Avatar,
     "AB\x16\x08\x01\x01"
     "C\x16\x05\x16\x05"
     "D\x16\x07",
     "D07  07"},
};

TEST(HostCodeParser, EachFormatsCodesBecomeTheScreenItsCallersSee) {
  for (const Case& c : kCases) {
    const std::string want(c.Cells);
    const int count = static_cast<int>((want.size() + 1) / 4);
    EXPECT_EQ(Cells(Show(c.Format, c.Bytes), count), want)
        << FactsOf(c.Format).Name << ": " << c.Bytes;
  }
}

TEST(HostCodeParser, ClearScreensHomeOnEveryTerminal) {
  const struct {
    HostFormat Format;
    std::string_view Clear;
  } clears[] = {{HostFormat::Pipe, "|CL"},
                {HostFormat::PcBoard, "@CLS@"},
                {HostFormat::Wildcat, "@CLS@"},
                {HostFormat::CtrlA, "\x01L"},
                {HostFormat::Avatar, "\x0C"}};
  for (const auto& c : clears) {
    for (const TerminalPolicy* policy : {&kDosConsole, &kBbsTerminal, &kXterm}) {
      const std::string bytes = "ABC\r\nDEF" + std::string(c.Clear) + "X";
      const TerminalScreen s = Show(c.Format, bytes, *policy);
      EXPECT_EQ(s.Cells[0], 'X') << FactsOf(c.Format).Name << " on " << policy->Name;
      EXPECT_EQ(s.Cells[CellOffset(1, 2)], ' ') << FactsOf(c.Format).Name << " on " << policy->Name;
    }
  }
  // Avatar's ^L leaves its own cyan.
  EXPECT_EQ(Cells(Show(HostFormat::Avatar, "\x16\x01\x1E\x0CX"), 1), "X03");
}

TEST(HostCodeParser, AnEndOfTextByteInACodeIsTheCodes) {
  // 1Ah ends DOS's TYPE only where it reaches the terminal.
  EXPECT_EQ(Cells(Show(HostFormat::Avatar,
                       "\x16\x01\x1A"
                       "A\x19\x1A\x02"
                       "B"),
                  4),
            "A1A .1A .1A B1A");
  EXPECT_EQ(Cells(Show(HostFormat::Pipe,
                       "A\x1A"
                       "B"),
                  2),
            "A07  07");
}

TEST(HostCodeParser, CodesCutShortAtTheEnd) {
  EXPECT_EQ(Cells(Show(HostFormat::Pipe, "A|1"), 3), "A07 |07 107");
  EXPECT_EQ(Cells(Show(HostFormat::Wildcat, "A@1F"), 4), "A07 @07 107 F07");
  EXPECT_EQ(Cells(Show(HostFormat::CtrlA, "A\x01"), 2), "A07  07");
  EXPECT_EQ(Cells(Show(HostFormat::Avatar, "A\x16\x08\x05"), 2), "A07  07");
}

}  // namespace
