// Which inputs are screen images, and the words a refusal gives.
#include "reading/image_acceptance.hpp"

#include <gtest/gtest.h>

#include <string>

#include "reading/sauce_record.hpp"

namespace {

// A SAUCE record as another program would write it.
std::string Record(std::uint8_t dataType, std::uint8_t fileType, int comments = 0,
                   std::string_view title = "WELCOME") {
  // Starts as 128 zero bytes, and each replace puts in as many bytes as it takes out, so the
  // length and all offsets hold. Width, height and flags stay 0 unless CharacterRecord sets them.
  std::string record(128, '\0');
  record.replace(0, 7, "SAUCE00");
  // The text fields are padded with spaces, not zeros, so the spaces go in first and the title,
  // author and group are written over them.
  for (std::size_t at = 7; at < 90; ++at) record[at] = ' ';
  record.replace(7, title.size(), title);
  record.replace(42, 5, "Artie");
  record.replace(62, 4, "ACiD");
  record[94] = static_cast<char>(dataType);
  record[95] = static_cast<char>(fileType);
  // Only the count is set here; the comment block itself comes from Comments and must be put
  // before the record by the caller.
  record[104] = static_cast<char>(comments);
  return record;
}

// Five letters and 64 bytes a line: two lines make 133 bytes.
std::string Comments(int lines) {
  return "COMNT" + std::string(static_cast<std::size_t>(64 * lines), 'c');
}

// Even bytes are characters that run through A, C, E and on to Y, odd bytes are the attribute 1Eh.
// The changing letters show a shifted copy, and the first cell is always "A" in 1Eh, which the
// container test relies on.
std::string Screen(std::size_t bytes) {
  std::string screen;
  for (std::size_t i = 0; i < bytes; ++i)
    screen += static_cast<char>(i % 2 == 0 ? 'A' + i % 26 : 0x1E);
  return screen;
}

// The sizes stand on both sides of each limit: 3999 and 4000, 4096 and 4097, and 2000 and 2001
// rows (320000 and 320160 bytes). The refused records are wrong in one thing each: the missing
// 1Ah, the width, or bytes that do not fill whole rows.
TEST(AcceptImage, TheDialogsSizesAndSauceRecordsOfBinaryPictures) {
  struct Case {
    const char* Name;
    std::string File;
    int Rows;  // 0: refused
    std::string Reason;
  } cases[] = {
      {"4000 bytes", Screen(4000), 25, ""},
      {"4096 bytes", Screen(4096), 25, ""},
      {"3999 bytes", Screen(3999), 0, "not a screen image (3999 bytes, a screen has 4000)"},
      {"4097 bytes", Screen(4097), 0, "not a screen image (4097 bytes, a screen has 4000)"},
      {"empty", "", 0, "not a screen image (empty)"},
      {"80x25 binary text", Screen(4000) + "\x1a" + Record(5, 40), 25, ""},
      {"no data type", Screen(4000) + "\x1a" + Record(0, 0), 25, ""},
      {"with two comment lines", Screen(4000) + "\x1a" + Comments(2) + Record(5, 40, 2), 25, ""},
      {"a comment count without its block", Screen(4000) + "\x1a" + Record(5, 40, 3), 25, ""},
      {"80x50", Screen(8000) + "\x1a" + Record(5, 40), 50, ""},
      {"80x50 with comments", Screen(8000) + "\x1a" + Comments(1) + Record(5, 40, 1), 50, ""},
      {"80x24", Screen(3840) + "\x1a" + Record(5, 40), 24, ""},
      {"80x2000", Screen(320000) + "\x1a" + Record(5, 40), 2000, ""},
      {"80x2001", Screen(320160) + "\x1a" + Record(5, 40), 0,
       "an 80x2001 picture (at most 2000 rows convert)"},
      {"160x25", Screen(8000) + "\x1a" + Record(5, 80), 0,
       "160x25 image (only 80-column pictures convert), as its SAUCE record says"},
      {"40x50", Screen(4000) + "\x1a" + Record(5, 20), 0,
       "40x50 image (only 80-column pictures convert), as its SAUCE record says"},
      {"no end-of-file byte", Screen(4000) + Record(5, 40), 0,
       "not a screen image (no end-of-file byte before its SAUCE record)"},
      {"half a row", Screen(4001) + "\x1a" + Record(5, 40), 0,
       "not a screen image (its SAUCE record says 80 columns; the 4001 bytes before it are not "
       "whole rows of 160 bytes, 80 cells of 2 bytes)"},
      {"160 columns", Screen(4000) + "\x1a" + Record(5, 80), 0,
       "not a screen image (its SAUCE record says 160 columns; the 4000 bytes before it are not "
       "whole rows of 320 bytes, 160 cells of 2 bytes)"},
      {"no type, half a row", Screen(4080) + "\x1a" + Record(0, 0), 0,
       "not a screen image (the 4080 bytes before its SAUCE record are not whole rows of 160 "
       "bytes, 80 cells of 2 bytes)"},
      {"whole rows of 80 characters, half of 80 cells", Screen(4080) + "\x1a" + Record(5, 40), 0,
       "not a screen image (its SAUCE record says 80 columns; the 4080 bytes before it are not "
       "whole rows of 160 bytes, 80 cells of 2 bytes)"},
      {"no width", Screen(4000) + "\x1a" + Record(5, 0), 0,
       "not a screen image (its SAUCE record gives a width of 0)"},
  };
  for (const Case& c : cases) {
    // No name is given, so size and record alone decide.
    AcceptedImage image = AcceptImage(c.File, c.File.size());
    EXPECT_EQ(image.Ok, c.Rows > 0) << c.Name;
    // Compared whole, so an accepted file must also have an empty reason.
    EXPECT_EQ(image.Reason, c.Reason) << c.Name;
    if (c.Rows == 0) continue;
    EXPECT_EQ(image.Art.Rows, c.Rows) << c.Name;
    const auto bytes = static_cast<std::size_t>(c.Rows * 160);
    // Stops the test on a wrong count, since the checks below take this many bytes for granted.
    ASSERT_EQ(image.Art.Cells.size(), bytes) << c.Name;
    EXPECT_EQ(std::string(image.Art.Cells.begin(), image.Art.Cells.end()), c.File.substr(0, bytes))
        << c.Name;
    // The writers' buffer: the first 25 rows, blanks below a shorter picture, a zero tail.
    for (std::size_t at = 0; at < 4000; ++at) {
      // For the 80x24 case the file gives 3840 bytes, so from there to byte 3999 a space in
      // attribute 07h is wanted in each cell, even though the file goes on with its record.
      const std::uint8_t want =
          at < bytes ? static_cast<std::uint8_t>(c.File[at]) : (at % 2 == 0 ? ' ' : 0x07);
      ASSERT_EQ(image.Image[at], want) << c.Name << " byte " << at;
    }
    // In the 4096-byte case the file has letters here, so this also shows that its last 96 bytes
    // are left out.
    for (std::size_t at = 4000; at < 4096; ++at) ASSERT_EQ(image.Image[at], 0) << c.Name;
  }
}

TEST(AcceptImage, TallBinFilesWithoutARecordByName) {
  // 9600 bytes, or 60 whole rows: far from the size of one screen, so only the .BIN name can get
  // it accepted without a record.
  const std::string tall = Screen(160 * 60);
  EXPECT_EQ(AcceptImage(tall, tall.size(), "art/TALL.BIN").Art.Rows, 60);
  EXPECT_EQ(AcceptImage(tall, tall.size(), "art/tall.bin").Art.Rows, 60);
  EXPECT_EQ(AcceptImage(tall, tall.size(), "art/TALL.DAT").Reason,
            "not a screen image (9600 bytes, a screen has 4000)");
  // One byte over 60 rows: the name does not help when the rows are not whole.
  const std::string ragged = Screen(160 * 60 + 1);
  EXPECT_FALSE(AcceptImage(ragged, ragged.size(), "TALL.BIN").Ok);
}

// A record of character text with the width, height and flags given.
std::string CharacterRecord(std::uint8_t fileType, int width, int height, std::uint8_t flags) {
  // Data type 1 is character text. Width and height are written low byte first: 132 becomes 84h
  // 00h.
  std::string record = Record(1, fileType);
  record[96] = static_cast<char>(width & 0xFF);
  record[97] = static_cast<char>(width >> 8);
  record[98] = static_cast<char>(height & 0xFF);
  record[99] = static_cast<char>(height >> 8);
  record[105] = static_cast<char>(flags);
  return record;
}

// The cases check that the record is heard before the name: A.ANS is refused when its record says
// ANSiMation, RIPscrip or 132 columns, and A.TXT is read as ANSI when its record says so. iCE
// colours can come from the .ICE name or from the record's flag.
TEST(AcceptImage, AnsiArtByItsRecordOrItsName) {
  // Two lines of text, and the line break after the second adds no third row: the cases expect 2
  // rows unless the record asks for more.
  const std::string art = "\x1b[0;1;44mHi\x1b[0m\r\nthere\r\n";
  struct Case {
    const char* Name;
    std::string File;
    std::string Path;
    int Rows;  // 0: refused
    bool Ice;
    std::string Reason;
  } cases[] = {
      {"by name", art, "A.ANS", 2, false, ""},
      {"any case", art, "a.Nfo", 2, false, ""},
      {".ICE names iCE colours", art, "A.ICE", 2, true, ""},
      {"by record", art + "\x1a" + CharacterRecord(1, 80, 0, 0), "A.TXT", 2, false, ""},
      {"the record's height when taller", art + "\x1a" + CharacterRecord(1, 80, 40, 0), "A", 40,
       false, ""},
      {"the record's iCE flag", art + "\x1a" + CharacterRecord(1, 80, 0, 1), "A", 2, true, ""},
      {"ASCII text", "plain\r\n\x1a" + CharacterRecord(0, 0, 0, 0), "A", 1, false, ""},
      {"an ANSiMation", art + "\x1a" + CharacterRecord(2, 80, 0, 0), "A.ANS", 0, false,
       "an ANSiMation (a moving picture), not a still picture"},
      {"132 columns", art + "\x1a" + CharacterRecord(1, 132, 0, 0), "A.ANS", 0, false,
       "a 132-column picture (only 80-column pictures convert)"},
      {"RIPscrip", art + "\x1a" + CharacterRecord(3, 80, 0, 0), "A.ANS", 0, false,
       "not a picture veltrane reads (its SAUCE record says RIPscrip graphics)"},
      {"10,000 rows", std::string(10000, '\n') + "x", "A.ANS", 0, false,
       "ANSI art that draws more than 2000 rows"},
  };
  for (const Case& c : cases) {
    // The path goes in as well, as files without a record are told by it alone.
    AcceptedImage image = AcceptImage(c.File, c.File.size(), c.Path);
    EXPECT_EQ(image.Reason, c.Reason) << c.Name;
    EXPECT_EQ(image.Ok, c.Rows > 0) << c.Name;
    // A refusal carries no picture, so there is nothing more to compare.
    if (c.Rows == 0) continue;
    EXPECT_TRUE(image.Ansi) << c.Name;
    EXPECT_EQ(image.Art.Rows, c.Rows) << c.Name;
    EXPECT_EQ(image.Art.Ice, c.Ice) << c.Name;
  }
  // The SAUCE record and its comments are never drawn: reading stops at 1Ah.
  const AcceptedImage read =
      AcceptImage(art + "\x1a" + CharacterRecord(1, 80, 0, 0), art.size() + 129, "A");
  EXPECT_EQ(read.Art.Char(0, 0), 'H');
  // 0;1;44 makes bright white on blue: 10h for the background, 08h for bright and 07h for white.
  EXPECT_EQ(read.Art.Attr(0, 0), 0x1F);
  EXPECT_EQ(read.Art.Char(1, 4), 'e');
  // "there" fills columns 0 to 4, so column 5 is the first that nothing has drawn on.
  EXPECT_EQ(read.Art.Char(1, 5), ' ');
}

TEST(AcceptImage, ARecordOfNoTypeLeavesTheChoiceToTheName) {
  const std::string art = "\x1b[0;1;44mHi\x1b[0m\r\nthere\r\n";
  // The same file is judged under three names below, so only the name can change the outcome.
  const std::string file = art + "\x1a" + Record(0, 0);
  const AcceptedImage ansi = AcceptImage(file, file.size(), "pack/LOGO.ANS");
  ASSERT_TRUE(ansi.Ok) << ansi.Reason;
  EXPECT_TRUE(ansi.Ansi);
  EXPECT_EQ(ansi.Art.Rows, 2);
  EXPECT_EQ(ansi.Art.Attr(0, 0), 0x1F);
  // Has to hold before the record is looked into on the next line.
  ASSERT_TRUE(ansi.Record);
  EXPECT_EQ(ansi.Record->Author, "Artie" + std::string(15, ' '));
  // With no type in the record, the .ICE name is what turns iCE colours on.
  EXPECT_TRUE(AcceptImage(file, file.size(), "LOGO.ICE").Art.Ice);
  // Named as a binary picture, the bytes are still judged as one.
  EXPECT_EQ(AcceptImage(file, file.size(), "LOGO.BIN").Reason,
            "not a screen image (the 24 bytes before its SAUCE record are not whole rows of 160 "
            "bytes, 80 cells of 2 bytes)");
}

TEST(AcceptImage, ContainersByTheirNameOrTheirRecord) {
  const std::string row = Screen(160);
  // The length 11 is given because the header holds zero bytes, at which a plain literal would
  // end. 50h 00h is 80 columns and 01h 00h one row, which matches the 160 bytes added after it.
  const std::string xbin = std::string("XBIN\x1a\x50\x00\x01\x00\x10\x08", 11) + row;
  // The colour is a separate string of stated length because it begins with a zero byte. FF FF FF
  // is white, which the cases expect back as attribute 0Fh.
  const std::string tundra = "\x18TUNDRA24\x02Q" + std::string("\0\xff\xff\xff", 4);
  // The table covers both ways to a container, its name and its record. Where the two disagree, as
  // for LOGO.ANS and T.ANS, the record must win. The one-byte files are faulty on purpose: the
  // words of the refusal show which reader the name led to.
  struct Case {
    const char* Name;
    std::string File;
    std::string Path;
    std::string Cells;  // the first cell's character and attribute; empty: refused
    bool Ice;
    std::string Reason;
  } cases[] = {
      {"XBin by name", xbin, "LOGO.XB", "A\x1e", true, ""},
      {"in any case", xbin, "art/logo.Xb", "A\x1e", true, ""},
      {"XBin by its record", xbin + "\x1a" + Record(6, 0), "LOGO.DAT", "A\x1e", true, ""},
      {"the record over the name", xbin + "\x1a" + Record(6, 0), "LOGO.ANS", "A\x1e", true, ""},
      {"PCBoard by name", "@X1EHi", "NEWS.PCB", "H\x1e", false, ""},
      {"PCBoard by its record", "@X1EHi\x1a" + CharacterRecord(4, 80, 0, 0), "NEWS", "H\x1e", false,
       ""},
      {"TundraDraw by its record", tundra + "\x1a" + CharacterRecord(8, 80, 0, 0), "T.ANS", "Q\x0f",
       true, ""},
      {"TundraDraw by name", tundra, "T.tnd", "Q\x0f", true, ""},
      {"a container's fault in words", "XBIN", "LOGO.XB", "", false,
       "an XBin file cut short in its header (4 bytes of 11)"},
      {"Artworx by name", "x", "A.ADF", "", false,
       "an Artworx file cut short in its palette and font (1 byte of 4289)"},
      {"iCE Draw by name", "x", "A.IDF", "", false,
       "an iCE Draw file cut short in its header, font and palette (1 byte of 4156)"},
  };
  for (const Case& c : cases) {
    const AcceptedImage image = AcceptImage(c.File, c.File.size(), c.Path);
    EXPECT_EQ(image.Reason, c.Reason) << c.Name;
    // An empty Cells stands for a refusal, so the table needs no column for it.
    EXPECT_EQ(image.Ok, !c.Cells.empty()) << c.Name;
    if (c.Cells.empty()) continue;
    // The casts keep values above 7Fh from turning negative where char is signed.
    EXPECT_EQ(image.Art.Char(0, 0), static_cast<std::uint8_t>(c.Cells[0])) << c.Name;
    EXPECT_EQ(image.Art.Attr(0, 0), static_cast<std::uint8_t>(c.Cells[1])) << c.Name;
    EXPECT_EQ(image.Art.Ice, c.Ice) << c.Name;
    // The writers' buffer must be filled for containers too, not only the whole picture.
    EXPECT_EQ(image.Image[0], static_cast<std::uint8_t>(c.Cells[0])) << c.Name;
  }
  // A container too large to read whole is refused by its size.
  EXPECT_EQ(AcceptImage(xbin, std::size_t{5} << 20, "LOGO.XB").Reason,
            "too large for an XBin file");
}

TEST(AcceptImage, HostileAnsiIsReadToItsEnd) {
  // A truncated escape, moves past every edge, parameters of 300 digits.
  const std::string hostile = "ab\x1b[999;999Hc\x1b[" + std::string(300, '9') + "Ad\x1b[";
  const AcceptedImage image = AcceptImage(hostile, hostile.size(), "X.ANS");
  // Strange input is still accepted: the unfinished escape is noted in EndsInsideEscape and is no
  // reason to refuse.
  ASSERT_TRUE(image.Ok) << image.Reason;
  EXPECT_TRUE(image.EndsInsideEscape);
  EXPECT_EQ(image.Art.Rows, 25) << "the cursor stops at the screen's last row";
  // Row 24 and column 79 are the last of an 80x25 screen, counted from 0, so the move stopped at
  // the corner and "c" was not scrolled away.
  EXPECT_EQ(image.Art.Char(24, 79), 'c');
}

TEST(AcceptImage, KeepsTheRecordsTitleAuthorAndGroup) {
  // The comment block stands between the picture and the record, so this also checks that the
  // fields are found behind one.
  const std::string file = Screen(4000) + "\x1a" + Comments(1) + Record(5, 40, 1, "Main Menu");
  AcceptedImage image = AcceptImage(file, file.size());
  ASSERT_TRUE(image.Ok);
  ASSERT_TRUE(image.Record);
  // The padding is kept: the title is 35 bytes wide, 9 letters and 26 spaces, and the author and
  // group are 20 each.
  EXPECT_EQ(image.Record->Title, "Main Menu" + std::string(26, ' '));
  EXPECT_EQ(image.Record->Author, "Artie" + std::string(15, ' '));
  EXPECT_EQ(image.Record->Group, "ACiD" + std::string(16, ' '));
}

TEST(AcceptImage, AFileBeyondTheReadLimitIsJudgedBySize) {
  const std::string head = Screen(4000);
  // These 4000 bytes would pass as a screen by themselves; the stated size of 5 MiB, 5242880
  // bytes, is what refuses them.
  AcceptedImage image = AcceptImage(head, std::size_t{5} << 20);
  EXPECT_FALSE(image.Ok);
  EXPECT_EQ(image.Reason, "not a screen image (5242880 bytes, a screen has 4000)");
}

TEST(MakeSauce, FieldsInTheirPlaces) {
  SauceFacts facts;
  facts.Title = "Main Menu";
  // Longer than its 20-byte field, to show that it is cut and does not run into the group.
  facts.Author = "An author whose name is too long";
  facts.Group = "ACiD";
  facts.Date = "20261222";
  // Four different bytes, so a wrong byte order would show in the record.
  facts.FileSize = 0x01020304;
  facts.Ansi = true;
  facts.Lines = 23;
  const std::string made = MakeSauce(facts);
  // The 1Ah and the 128 bytes of the record.
  ASSERT_EQ(made.size(), 129u);
  EXPECT_EQ(made[0], '\x1a');
  // Without the leading 1Ah, the offsets below are those of the record itself.
  const std::string record = made.substr(1);
  EXPECT_EQ(record.substr(0, 7), "SAUCE00");
  EXPECT_EQ(record.substr(7, 35), "Main Menu" + std::string(26, ' '));
  EXPECT_EQ(record.substr(42, 20), "An author whose name");
  EXPECT_EQ(record.substr(62, 20), "ACiD" + std::string(16, ' '));
  EXPECT_EQ(record.substr(82, 8), "20261222");
  EXPECT_EQ(record.substr(90, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(record[94], 1) << "character";
  EXPECT_EQ(record[95], 1) << "ANSi";
  // Low byte first: 50h is 80 and 17h is 23.
  EXPECT_EQ(record.substr(96, 4), std::string("\x50\x00\x17\x00", 4)) << "80 x 23";
  EXPECT_EQ(record[104], 0) << "no comments";
  // The length 8 takes in the zero byte that ends the font's name.
  EXPECT_EQ(record.substr(106, 8), std::string("IBM VGA\0", 8));
  // What the command line makes, it reads back.
  std::optional<SauceTrailer> back = FindSauce("text" + made);
  ASSERT_TRUE(back);
  // Counts only "text"; the 1Ah before the record is no part of the data.
  EXPECT_EQ(back->DataLength, 4u);
  EXPECT_TRUE(back->EndOfFileByte);
  EXPECT_EQ(back->Title, record.substr(7, 35));
}

}  // namespace
