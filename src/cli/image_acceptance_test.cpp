// Which inputs are screen images, and the words a refusal gives.
#include "cli/image_acceptance.hpp"

#include <gtest/gtest.h>

#include <string>

#include "cli/sauce_record.hpp"

namespace {

// A SAUCE record as another program would write it.
std::string Record(std::uint8_t dataType, std::uint8_t fileType, int comments = 0,
                   std::string_view title = "WELCOME") {
  // The record's 128 bytes start as zeros, and the text fields from 7 to 89 are then padded with
  // spaces. The file size at 90 stays 0, so the accepted cases also show that the image's length
  // is not taken from that field.
  std::string record(128, '\0');
  record.replace(0, 7, "SAUCE00");
  for (std::size_t at = 7; at < 90; ++at) record[at] = ' ';
  record.replace(7, title.size(), title);
  record.replace(42, 5, "Artie");
  record.replace(62, 4, "ACiD");
  record[94] = static_cast<char>(dataType);
  record[95] = static_cast<char>(fileType);
  record[104] = static_cast<char>(comments);
  return record;
}

// A comment block is a five-byte tag and 64 bytes a line. The count given to Record has to match
// lines for the two to describe the same block.
std::string Comments(int lines) {
  return "COMNT" + std::string(static_cast<std::size_t>(64 * lines), 'c');
}

// Letters stand at even offsets and 0x1E at odd ones. No byte is 0 or 0x1A, so the picture never
// supplies an end-of-file byte by chance, and bytes copied past 4000 would show up against the
// expected zeros.
std::string Screen(std::size_t bytes) {
  std::string screen;
  for (std::size_t i = 0; i < bytes; ++i)
    screen += static_cast<char>(i % 2 == 0 ? 'A' + i % 26 : 0x1E);
  return screen;
}

// The table walks the size limits on both sides, then the records. Widths come from the second
// argument of Record, doubled: Screen(8000) with 40 is 80 columns of 160 bytes a row, so 50 rows,
// and with 80 it is 160 columns and 25 rows. A comment count whose block is absent still leaves a
// 4000-byte image, which is taken.
TEST(AcceptImage, TheDialogsSizesAndSauceRecordsOfScreens) {
  struct Case {
    const char* Name;
    std::string File;
    bool Ok;
    std::string Reason;
  } cases[] = {
      {"4000 bytes", Screen(4000), true, ""},
      {"4096 bytes", Screen(4096), true, ""},
      {"3999 bytes", Screen(3999), false, "not a screen image (3999 bytes, a screen has 4000)"},
      {"4097 bytes", Screen(4097), false, "not a screen image (4097 bytes, a screen has 4000)"},
      {"empty", "", false, "not a screen image (empty)"},
      {"80x25 binary text", Screen(4000) + "\x1a" + Record(5, 40), true, ""},
      {"no data type", Screen(4000) + "\x1a" + Record(0, 0), true, ""},
      {"with two comment lines", Screen(4000) + "\x1a" + Comments(2) + Record(5, 40, 2), true, ""},
      {"a comment count without its block", Screen(4000) + "\x1a" + Record(5, 40, 3), true, ""},
      {"80x50", Screen(8000) + "\x1a" + Record(5, 40), false,
       "80x50 image (only 80x25 screens convert)"},
      {"80x50 with comments", Screen(8000) + "\x1a" + Comments(1) + Record(5, 40, 1), false,
       "80x50 image (only 80x25 screens convert)"},
      {"160x25", Screen(8000) + "\x1a" + Record(5, 80), false,
       "160x25 image (only 80x25 screens convert)"},
      {"40x50", Screen(4000) + "\x1a" + Record(5, 20), false,
       "40x50 image (only 80x25 screens convert)"},
      {"80x24", Screen(3840) + "\x1a" + Record(5, 40), false,
       "80x24 image (only 80x25 screens convert)"},
      {"an ANSI file", Screen(4000) + "\x1a" + Record(1, 1), false,
       "not a screen image (its SAUCE record says character text (ANSI or ASCII))"},
      {"no end-of-file byte", Screen(4000) + Record(5, 40), false,
       "not a screen image (no end-of-file byte before its SAUCE record)"},
      {"half a row", Screen(4001) + "\x1a" + Record(5, 40), false,
       "not a screen image (its SAUCE record says 80 columns; the 4001 bytes before it are not "
       "whole rows of 80)"},
      {"160 columns", Screen(4000) + "\x1a" + Record(5, 80), false,
       "not a screen image (its SAUCE record says 160 columns; the 4000 bytes before it are not "
       "whole rows of 160)"},
      {"no type, half a row", Screen(4080) + "\x1a" + Record(0, 0), false,
       "not a screen image (the 4080 bytes before its SAUCE record are not whole rows of 80 "
       "columns)"},
      {"no width", Screen(4000) + "\x1a" + Record(5, 0), false,
       "not a screen image (its SAUCE record gives a width of 0)"},
  };
  for (const Case& c : cases) {
    AcceptedImage image = AcceptImage(c.File, c.File.size());
    EXPECT_EQ(image.Ok, c.Ok) << c.Name;
    EXPECT_EQ(image.Reason, c.Reason) << c.Name;
    // A refused file has no image to compare.
    if (!c.Ok) continue;
    for (std::size_t at = 0; at < 4000; ++at) {
      ASSERT_EQ(image.Image[at], static_cast<std::uint8_t>(c.File[at])) << c.Name << " byte " << at;
    }
    // The 4096-byte case gives this loop its worth: its last 96 bytes are not zero in the file and
    // must not reach the image.
    for (std::size_t at = 4000; at < 4096; ++at) ASSERT_EQ(image.Image[at], 0) << c.Name;
  }
}

// The fields come back at full width with their padding: 9 + 26 = 35 characters for the title, 5 +
// 15 and 4 + 16 = 20 for author and group.
TEST(AcceptImage, KeepsTheRecordsTitleAuthorAndGroup) {
  const std::string file = Screen(4000) + "\x1a" + Comments(1) + Record(5, 40, 1, "Main Menu");
  AcceptedImage image = AcceptImage(file, file.size());
  ASSERT_TRUE(image.Ok);
  ASSERT_TRUE(image.Record);
  EXPECT_EQ(image.Record->Title, "Main Menu" + std::string(26, ' '));
  EXPECT_EQ(image.Record->Author, "Artie" + std::string(15, ' '));
  EXPECT_EQ(image.Record->Group, "ACiD" + std::string(16, ' '));
}

// The head alone would be taken as a screen. The whole size, 5 << 20 = 5242880, must decide
// instead and be the number in the refusal.
TEST(AcceptImage, AFileBeyondTheReadLimitIsJudgedBySize) {
  const std::string head = Screen(4000);
  AcceptedImage image = AcceptImage(head, std::size_t{5} << 20);
  EXPECT_FALSE(image.Ok);
  EXPECT_EQ(image.Reason, "not a screen image (5242880 bytes, a screen has 4000)");
}

// MakeSauce gives 129 bytes, the end-of-file byte and then the record, so the offsets below are
// counted after dropping the first byte.
TEST(MakeSauce, FieldsInTheirPlaces) {
  SauceFacts facts;
  facts.Title = "Main Menu";
  facts.Author = "An author whose name is too long";
  facts.Group = "ACiD";
  facts.Date = "20261222";
  facts.FileSize = 0x01020304;
  facts.Ansi = true;
  facts.Lines = 23;
  const std::string made = MakeSauce(facts);
  ASSERT_EQ(made.size(), 129u);
  EXPECT_EQ(made[0], '\x1a');
  const std::string record = made.substr(1);
  EXPECT_EQ(record.substr(0, 7), "SAUCE00");
  EXPECT_EQ(record.substr(7, 35), "Main Menu" + std::string(26, ' '));
  // A name longer than its field is cut at 20 characters, not refused.
  EXPECT_EQ(record.substr(42, 20), "An author whose name");
  EXPECT_EQ(record.substr(62, 20), "ACiD" + std::string(16, ' '));
  EXPECT_EQ(record.substr(82, 8), "20261222");
  // Numbers are stored low byte first. Where an expected string holds zero bytes, as the width and
  // height below do, its length must be given or it would end at the first zero.
  EXPECT_EQ(record.substr(90, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(record[94], 1) << "character";
  EXPECT_EQ(record[95], 1) << "ANSi";
  EXPECT_EQ(record.substr(96, 4), std::string("\x50\x00\x17\x00", 4)) << "80 x 23";
  EXPECT_EQ(record[104], 0) << "no comments";
  EXPECT_EQ(record.substr(106, 8), std::string("IBM VGA\0", 8));
  // What the command line makes, it reads back.
  std::optional<SauceTrailer> back = FindSauce("text" + made);
  ASSERT_TRUE(back);
  // The length counts only "text", not the end-of-file byte after it.
  EXPECT_EQ(back->DataLength, 4u);
  EXPECT_TRUE(back->EndOfFileByte);
  EXPECT_EQ(back->Title, record.substr(7, 35));
}

}  // namespace
