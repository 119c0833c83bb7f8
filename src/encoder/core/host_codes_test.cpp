// The hosts' codes against bytes written out by hand from each format's
// definition: colours, the codes' lead characters in the picture, row ends,
// framing, and the observer's view of the walk.
#include "encoder/core/host_codes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "encoder/core/code_rows.hpp"
#include "encoder/core/code_writers.hpp"

namespace {

// Feeds small pictures to the format writers and compares whole outputs, or telling parts of them,
// with expected bytes. Starting and Lines build the picture and the answers for a call, and a
// table of cases runs the same cells through five writers. Later tests vary one thing at a time:
// the attribute, the row ends, the framing, the row count. Counting records the observer's calls
// so that they can be checked against the bytes written, and the last tests search long outputs
// for sequences a host would misread.
struct Cell {
  char Ch;
  std::uint8_t Attr;
};

// A picture of `rows` rows whose first row begins with the cells.
Picture Starting(const std::vector<Cell>& cells, int rows = 1) {
  Picture picture = BlankPicture(rows);
  // Cells go straight into the row-major array as character and attribute pairs, so a list longer
  // than 80 runs on into the next row. The caller must ask for enough rows: 256 cells need 4.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    picture.Cells[i * 2] = static_cast<std::uint8_t>(cells[i].Ch);
    picture.Cells[i * 2 + 1] = cells[i].Attr;
  }
  return picture;
}

// With neither clear nor home set, Avatar writes its unpositioned form; either flag selects the
// positioned one.
ColourAnswers Lines(int rows, bool clear = false, bool home = false) {
  ColourAnswers answers;
  answers.ActiveLines = static_cast<std::int16_t>(rows);
  answers.ClearFirst = clear;
  answers.HomeFirst = home;
  return answers;
}

// What names the case in a failure message. The expected literals are split or spelled in hex
// where a digit or a letter A-F follows an escape, since C++ would read it as part of that escape:
// "\x01\x34" "A" is 01h, "4", "A".
struct Case {
  const char* What;
  std::vector<Cell> Cells;
  std::string Pipe, PcBoard, Wildcat, CtrlA, Avatar;
};

// One row, unpositioned: the cells, then the closing colour (none when the
// file already ends in light grey on black).
const Case kCases[] = {
    {"light grey on black",
     {{'A', 0x07}},
     "|07|16A",
     "@X07A",
     "@07@A",
     "\x01NA",
     std::string("\x16\x01\x07", 3) + "A"},
    {"bright foreground, blue background",
     {{'A', 0x1E}},
     "|14|17A|07|16",
     "@X1EA@X07",
     "@1E@A@07@",
     "\x01N\x01Y\x01H\x01\x34"
     "A\x01N",
     "\x16\x01\x1E"
     "A\x16\x01\x07"},
    {"blink: background 24-31, 8-F, I, ^V ^B",
     {{'A', 0xC1}},
     "|01|28A|07|16",
     "@XC1A@X07",
     "@C1@A@07@",
     "\x01N\x01\x42\x01\x31\x01I"
     "A\x01N",
     "\x16\x01\x41\x16\x02"
     "A\x16\x01\x07"},
    {"only the foreground changes",
     {{'A', 0x04}, {'B', 0x0C}, {'C', 0x02}},
     "|04|16A|12B|02C|07",
     "@X04A@X0CB@X02C@X07",
     "@04@A@0C@B@02@C@07@",
     "\x01N\x01R"
     "A\x01H"
     "B\x01N\x01G"
     "C\x01W",
     std::string("\x16\x01\x04"
                 "A\x16\x01\x0C"
                 "B\x16\x01\x02"
                 "C\x16\x01\x07")},
    {"only the background changes",
     {{'A', 0x07}, {'B', 0x67}, {'C', 0xE7}, {'D', 0x67}},
     "|07|16A|22B|30C|22D|16",
     "@X07A@X67B@XE7C@X67D@X07",
     "@07@A@67@B@E7@C@67@D@07@",
     "\x01N"
     "A\x01\x33"
     "B\x01I"
     "C\x01N\x01\x33"
     "D\x01\x30",
     std::string("\x16\x01\x07"
                 "A\x16\x01\x67"
                 "B\x16\x02"
                 "C\x16\x01\x67"
                 "D\x16\x01\x07")},
    {"the red/blue order of ANSI: brown and cyan",
     {{'A', 0x36}},
     "|06|19A|07|16",
     "@X36A@X07",
     "@36@A@07@",
     "\x01N\x01Y\x01\x36"
     "A\x01W\x01\x30",
     "\x16\x01\x36"
     "A\x16\x01\x07"},
    {"a \"|\" before digits, an \"@\" before a code",
     {{'|', 0x07}, {'1', 0x07}, {'2', 0x07}, {'@', 0x07}, {'X', 0x07}, {'0', 0x07}, {'7', 0x07}},
     "|07|16||0712@X07",
     "@X07|12@@X07X07",
     "@07@|12@@07@X07",
     "\x01N|12@\x01WX07",
     std::string("\x16\x01\x07|12@X07", 10)},
    {"Wildcat's @hh@ in the picture",
     {{'@', 0x07}, {'1', 0x07}, {'F', 0x07}, {'@', 0x07}},
     "|07|16@1F@",
     "@X07@@X071F@",
     "@07@@@07@1F@",
     "\x01N@\x01W1F@",
     std::string("\x16\x01\x07@1F@", 7)},
    {"control codes that lead codes: 01h, 0Ch, 16h, 19h",
     {{'\x01', 0x07}, {'\x0C', 0x07}, {'\x16', 0x07}, {'\x19', 0x07}},
     "|07|16\x01\x0C\x16\x19",
     "@X07\x01\x0C\x16\x19",
     "@07@\x01\x0C\x16\x19",
     "\x01N\x01"
     "A\x0C\x16\x19",
     std::string("\x16\x01\x07\x01\x19\x0C\x01\x19\x16\x01\x19\x19\x01", 13)},
    {"a run of three or more",
     {{'#', 0x07}, {'#', 0x07}, {'=', 0x07}, {'=', 0x07}, {'=', 0x07}, {'=', 0x07}},
     "|07|16##====",
     "@X07##====",
     "@07@##====",
     "\x01N##====",
     std::string("\x16\x01\x07##\x19=\x04", 8)},
};

// For 'A' in 1Eh, pipe gives foreground 14 and background 1 + 16 = 17, then |07|16 to close.
// Ctrl-A closes with N alone, because dropping the bright bit takes a reset that already restores
// light grey on black.
TEST(HostCodes, EachFormatWritesTheCodesOfItsDefinition) {
  for (const Case& c : kCases) {
    const Picture picture = Starting(c.Cells);
    EXPECT_EQ(PipeCodeBytes(picture, Lines(1)), c.Pipe) << c.What;
    EXPECT_EQ(PcBoardCodeBytes(picture, Lines(1)), c.PcBoard) << c.What;
    EXPECT_EQ(WildcatCodeBytes(picture, Lines(1)), c.Wildcat) << c.What;
    EXPECT_EQ(CtrlACodeBytes(picture, Lines(1)), c.CtrlA) << c.What;
    EXPECT_EQ(AvatarCodeBytes(picture, Lines(1), {}), c.Avatar) << c.What;
  }
}

TEST(HostCodes, EveryAttributeHasItsCode) {
  for (int a = 0; a < 256; ++a) {
    const auto attr = static_cast<std::uint8_t>(a);
    const Picture picture = Starting({{'A', attr}});
    const std::string pipe = PipeCodeBytes(picture, Lines(1));
    const int fg = a & 15;
    // C1h, for example, has background bits 4 and the blink bit, so 4 + 24 = 28, and with
    // foreground 1 the wanted text is "|01|28A".
    const int bg = ((a >> 4) & 7) + (a >= 128 ? 24 : 16);
    const char digits[] = "0123456789ABCDEF";
    std::string want = "|";
    want += static_cast<char>('0' + fg / 10);
    want += static_cast<char>('0' + fg % 10);
    want += '|';
    want += static_cast<char>('0' + bg / 10);
    want += static_cast<char>('0' + bg % 10);
    want += 'A';
    // Seven characters are the two codes and the letter; the cut leaves out the closing colour,
    // which varies with the attribute.
    EXPECT_EQ(pipe.substr(0, 7), want) << a;
    // PCBoard reads @X00 and @XFF as save and restore: 00h shows nothing
    // and is a blank, FFh keeps its colours without blink.
    EXPECT_EQ(PcBoardCodeBytes(picture, Lines(1)).substr(0, 5),
              a == 0x00   ? std::string("@X07")
              : a == 0xFF ? std::string("@X7FA")
                          : std::string("@X") + digits[a >> 4] + digits[a & 15] + "A");
    // Wildcat has no reserved pair, so 00h and FFh are expected as they are, "@00@A" and "@FF@A".
    EXPECT_EQ(WildcatCodeBytes(picture, Lines(1)).substr(0, 5),
              std::string("@") + digits[a >> 4] + digits[a & 15] + "@A");
  }
}

TEST(HostCodes, RowEndsRelyOnTheWrapOnlyAfterAShowingColumn80) {
  Picture picture = BlankPicture(4);
  // Row 1 shows up to column 3, row 2 is full, row 3 shows nothing, row 4 a letter.
  picture.Cells[Picture::Offset(0, 2)] = 'a';
  for (int c = 0; c < 80; ++c) picture.Cells[Picture::Offset(1, c)] = 'b';
  picture.Cells[Picture::Offset(3, 0)] = 'd';
  const std::string row2(80, 'b');
  // Row 2 reaches column 80 and gets no CR LF. Row 3 is empty but still gets one blank first: on a
  // terminal that delays its wrap, a CR LF straight after column 80 would only end row 2, and the
  // "d" would land one row too high.
  EXPECT_EQ(PcBoardCodeBytes(picture, Lines(4)), "@X07  a\r\n" + row2 + " \r\nd");
  // A blue background is reset before the line end, where a row could scroll in.
  picture.Cells[Picture::Offset(0, 2) + 1] = 0x17;
  EXPECT_EQ(PcBoardCodeBytes(picture, Lines(1)), "@X07  @X17a@X07");
  // The reset before the line end already leaves light grey on black, so row 2 needs no code of
  // its own and the file no closing one.
  EXPECT_EQ(PcBoardCodeBytes(picture, Lines(2)), "@X07  @X17a@X07\r\n" + row2);
  // With iCE colours bit 7 is a background: a blank in 80h shows.
  picture = BlankPicture(1);
  picture.Cells[Picture::Offset(0, 1) + 1] = 0x80;
  // Without iCE, bit 7 is blink, and a blinking blank on black shows nothing, so only the opening
  // colour is left.
  EXPECT_EQ(PcBoardCodeBytes(picture, Lines(1)), "@X07");
  picture.Ice = true;
  // The blank in column 2 now has to be written, and the plain blank before it too, to bring the
  // cursor there.
  EXPECT_EQ(PcBoardCodeBytes(picture, Lines(1)), "@X07 @X80 @X07");
}

TEST(HostCodes, ClearScreenAndPositionedForms) {
  const Picture picture = Starting({{'A', 0x07}}, 3);
  EXPECT_EQ(PipeCodeBytes(picture, Lines(1, true)), "|CL|07|16A");
  EXPECT_EQ(PcBoardCodeBytes(picture, Lines(1, true)), "@CLS@@X07A");
  EXPECT_EQ(WildcatCodeBytes(picture, Lines(1, true)), "@CLS@@07@A");
  EXPECT_EQ(CtrlACodeBytes(picture, Lines(1, true)), "\x01L\x01NA");
  // Avatar: every cell of each row, each row from its own position.
  const std::string blanks79 = std::string("\x19 \x4F", 3);
  // An Avatar run is 19h, the character and a count. 4Fh is 79, the blanks after the "A" up to
  // column 80, and 50h in row 2 is a full row of 80.
  const std::string row1 = std::string("\x16\x01\x07", 3) + "A" + blanks79;
  const std::string row2 = std::string("\x16\x08\x02\x01\x19 \x50", 7);
  EXPECT_EQ(AvatarCodeBytes(picture, Lines(2, true), {}), "\x0C" + row1 + row2);
  ColourTail up;
  // Each line up is one 16h 03h after the last row, so two are expected.
  up.LinesUp = 2;
  EXPECT_EQ(AvatarCodeBytes(picture, Lines(2, true), up),
            "\x0C" + row1 + row2 + "\x16\x03\x16\x03");
  ColourTail menu;
  menu.Menu = true;
  std::string cleaned;
  // Rows 1 and 2 are active and stay as written. Rows 3 to 21 are each moved to and cleared to the
  // line's end with 16h 07h, then the cursor returns to row 3, column 1.
  for (int row = 3; row <= 21; ++row)
    cleaned += std::string("\x16\x08", 2) + static_cast<char>(row) + "\x01\x16\x07";
  cleaned += std::string("\x16\x08\x03\x01", 4);
  EXPECT_EQ(AvatarCodeBytes(picture, Lines(2, false, true), menu),
            std::string("\x16\x08\x01\x01", 4) + row1 + row2 + cleaned);
}

TEST(HostCodes, ActiveLinesStayWithinThePicture) {
  Picture tall = BlankPicture(30);
  // The letters start again after 26 rows, so the last two rows, 28 and 29 counted from 0, hold
  // "c" and "d".
  for (int r = 0; r < 30; ++r)
    tall.Cells[Picture::Offset(r, 0)] = static_cast<std::uint8_t>('a' + r % 26);
  EXPECT_EQ(HostRows(tall, Lines(0)), 1);
  EXPECT_EQ(HostRows(tall, Lines(28)), 28);
  EXPECT_EQ(HostRows(tall, Lines(31)), 30);
  // Rows in order serve every row of a tall picture; positioned Avatar one screen.
  const std::string ctrlA = CtrlACodeBytes(tall, Lines(30));
  // Two bytes of opening colour, 30 letters and 29 row ends of two bytes make 90; the last row has
  // no line end.
  EXPECT_EQ(ctrlA.size(), 2 + 30 + 29 * 2u);
  EXPECT_EQ(ctrlA.substr(ctrlA.size() - 6), "\r\nc\r\nd");
  const std::string avatar = AvatarCodeBytes(tall, Lines(30, true), {});
  // 1Ah is row 26 and 19h row 25: the positioned form moves to row 25 but not beyond it.
  EXPECT_EQ(avatar.find(std::string("\x16\x08\x1A\x01", 4)), std::string::npos);
  EXPECT_NE(avatar.find(std::string("\x16\x08\x19\x01", 4)), std::string::npos);
}

class Counting : public EncoderObserver {
 public:
  // The count is the number of codes built before this one, 0 for the first, hence the size less
  // one after the push. The text is copied, so it does not depend on the writer's buffer.
  void EscapeBuilt(std::string_view sgr, int count) override {
    Codes.emplace_back(sgr);
    EXPECT_EQ(count, static_cast<int>(Codes.size()) - 1);
  }
  void ByteDone(int index) override { LastByte = index; }
  void RowDone(int row) override { Rows = row; }
  // Lines are numbered from 1, unlike the codes, so the number equals the size after the push.
  void LineEnded(int length, int number) override {
    Lengths.push_back(length);
    EXPECT_EQ(number, static_cast<int>(Lengths.size()));
  }
  std::vector<std::string> Codes;
  std::vector<int> Lengths;
  int LastByte = -1;
  int Rows = 0;
};

TEST(HostCodes, TheObserverSeesCodesRowsAndLines) {
  Picture picture = Starting({{'A', 0x1E}, {'B', 0x07}}, 2);
  picture.Cells[Picture::Offset(1, 0)] = 'C';
  Counting seen;
  EXPECT_EQ(WildcatCodeBytes(picture, Lines(2), &seen), "@1E@A@07@B\r\nC");
  EXPECT_EQ(seen.Codes, (std::vector<std::string>{"@1E@", "@07@"}));
  EXPECT_EQ(seen.Rows, 2);
  // "@1E@A@07@B" is 4 + 1 + 4 + 1 = 10 characters; the CR LF is not counted.
  EXPECT_EQ(seen.Lengths, (std::vector<int>{10, 1}));
  // The last byte reported is the attribute of the "C"; the blanks after it are not walked.
  EXPECT_EQ(seen.LastByte, Picture::Offset(1, 0) + 1);
}

TEST(HostCodes, AnsiIsTheColourFile) {
  Picture picture = Starting({{'A', 0x1E}});
  ColourAnswers answers = Lines(3, true);
  EXPECT_EQ(HostFileBytes(HostFormat::Ansi, picture, answers, {}),
            ColourFileBytes(ScreenBufferOf(picture), answers, {}));
  // The answers ask for three lines of a one-row picture, which the pipe writer limits to one row
  // on both sides of the comparison.
  EXPECT_EQ(HostFileBytes(HostFormat::Pipe, picture, answers, {}), PipeCodeBytes(picture, answers));
}

}  // namespace

namespace {

// What Synchronet reads after 01h besides the codes written: a byte 01h-1Ah
// (a flag's condition hiding the rest), Z (the end), a byte over 7Fh (a move).
TEST(HostCodes, CtrlANeverLetsSynchronetReadMoreThanTheCodes) {
  std::vector<Cell> cells;
  // Multiplying by 7, an odd number, and keeping the low byte gives 256 different attributes, so
  // each attribute occurs once beside a different character.
  for (int ch = 0; ch < 256; ++ch)
    cells.push_back({static_cast<char>(ch), static_cast<std::uint8_t>(ch * 7)});
  const Picture picture = Starting(cells, 4);
  const std::string file = CtrlACodeBytes(picture, Lines(4));
  // Besides colours, H, I, N and the clearing L, the list holds "A": 01h "A" is how a 01h of the
  // picture itself is written.
  const std::string_view letters = "KRGYBMCW01234567HINLA";
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file[i] != '\x01') continue;
    ASSERT_LT(i + 1, file.size());
    EXPECT_NE(letters.find(file[i + 1]), std::string_view::npos) << "at " << i;
    // The code's letter has been checked with its 01h, so the scan steps over it.
    ++i;
  }
  // "@" and "`" never meet the next character: a no-op code comes between.
  const Picture marks = Starting({{'@', 0x1E}, {'C', 0x1E}, {'`', 0x1E}, {'[', 0x1E}});
  EXPECT_EQ(CtrlACodeBytes(marks, Lines(1)),
            "\x01N\x01Y\x01H\x01\x34@\x01Y"
            "C`\x01Y[\x01N");
}

TEST(HostCodes, PcBoardNeverWritesSaveOrRestore) {
  std::vector<Cell> cells;
  for (int a = 0; a < 256; ++a) cells.push_back({'x', static_cast<std::uint8_t>(a)});
  const std::string file = PcBoardCodeBytes(Starting(cells, 4), Lines(4));
  // The cells hold a lower-case "x", so these strings could only come from a colour code, not from
  // the picture's text.
  EXPECT_EQ(file.find("@X00"), std::string::npos);
  EXPECT_EQ(file.find("@XFF"), std::string::npos);
}

}  // namespace
