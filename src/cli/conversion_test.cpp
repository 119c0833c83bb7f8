// The command line's own parts of a conversion: the visible rows, the UTF-8
// glyphs and the SAUCE record after the output.
#include "cli/conversion.hpp"

#include <gtest/gtest.h>

#include "encoder/core/colour_file.hpp"
#include "encoder/core/glyph_text.hpp"
#include "platform/pc/cp437.hpp"
#include "testing/test_image.hpp"

namespace {

// An accepted screen image, as the acceptance gives one.
AcceptedImage Accepted(const ImageBuffer& image) {
  // Image and Art are made from the same buffer, because ConvertImage uses both: Art.Rows picks
  // how lines are counted, and a picture of up to 25 lines is written from Image. Record stays
  // empty, so a SAUCE record gets blank names.
  AcceptedImage input;
  input.Ok = true;
  input.Image = image;
  input.Art = PictureOf(image);
  return input;
}

// A cell counts by its character or by the background bits 0x70 alone. So 0x8F on a blank gives
// 0x8F & 0x70 = 0 and row 1, 0xF0 gives 0x70 and row 9, and a black letter on black still counts,
// since the foreground is not looked at.
TEST(VisibleRows, TheLastRowWithANonBlankCharacterOrANonBlackBackground) {
  struct Case {
    const char* Name;
    int Column, Row;
    std::uint8_t Ch, Attr;
    int Rows;
  } cases[] = {
      {"a letter on row 7", 40, 7, 'x', 0x07, 7},
      {"a letter in the last cell", 80, 25, 'x', 0x07, 25},
      {"a block on row 12", 1, 12, 0xDB, 0x04, 12},
      {"a blank on blue on row 20", 80, 20, ' ', 0x17, 20},
      {"a blank on grey with blink on row 9", 3, 9, ' ', 0xF0, 9},
      {"a blank with a bright foreground only", 5, 18, ' ', 0x8F, 1},
      {"code 0 on black", 5, 18, 0, 0x0F, 1},
      {"code 255 on black", 5, 18, 255, 0x0F, 1},
      {"code 0 on red", 5, 18, 0, 0x40, 18},
      {"a letter in black on black", 5, 16, 'x', 0x00, 16},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh image: the scan runs from the bottom up, so a cell left on a lower
    // row would hide the one under test.
    TestImage image;
    image.Put(TestImage::Cell(c.Column, c.Row), c.Ch, c.Attr);
    EXPECT_EQ(VisibleRows(image.Bytes), c.Rows) << c.Name;
  }
  // The scan stops after row 2 and returns 1 without reading row 1, so an empty screen and one
  // with text on row 1 only give the same answer.
  EXPECT_EQ(VisibleRows(TestImage().Bytes), 1) << "an empty screen still has a row";
  EXPECT_EQ(VisibleRows(TestImage(' ', 0x70).Bytes), 25) << "grey background everywhere";
}

// Without a count the letter on row 10 decides. A given count is used without regard to the
// content: it is capped at 25, while zero and negative values come through unchanged.
TEST(ActiveLinesFor, AGivenCountFollowsTheDialogsRule) {
  const ImageBuffer image = TestImage().Put(TestImage::Cell(1, 10), 'x', 0x07).Bytes;
  ConversionChoice choice;
  EXPECT_EQ(ActiveLinesFor(image, choice), 10);
  for (auto [given, lines] :
       {std::pair<int, int>{5, 5}, {25, 25}, {26, 25}, {32767, 25}, {0, 0}, {-7, -7}}) {
    choice.Lines = static_cast<std::int16_t>(given);
    EXPECT_EQ(ActiveLinesFor(image, choice), lines) << given;
  }
}

// The text of a colour file without its escapes and line ends, as code points.
std::u32string TextOf(const std::string& bytes) {
  // The input must be whole, well-formed UTF-8, since the lead byte alone decides how many bytes
  // are read.
  std::u32string text;
  for (std::size_t at = 0; at < bytes.size();) {
    auto byte = static_cast<std::uint8_t>(bytes[at]);
    if (byte == 0x1B) {
      // Skipping up to the first letter also passes over private forms such as ESC [ ? 33 h,
      // because the question mark, digits and semicolons are not letters.
      at += 2;  // ESC [
      while (at < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[at]))) ++at;
      ++at;
      continue;
    }
    if (byte == '\r' || byte == '\n') {
      ++at;
      continue;
    }
    // The lead byte gives the length, and the mask 0x7F >> length keeps its payload bits. For E2
    // 95 94 the length is 3, E2 & 0x0F is 2, and two steps of six bits give 0x95 and then 0x2554,
    // the double corner.
    int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    auto ch = static_cast<char32_t>(length == 1 ? byte : byte & (0x7F >> length));
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(k)]);
      ch = ch << 6 | static_cast<char32_t>(next & 0x3F);
    }
    text += ch;
    at += static_cast<std::size_t>(length);
  }
  return text;
}

TEST(Utf8, EveryCharacterAsItsGlyphAndNoControlCodes) {
  TestImage every;
  // The 2000 cells run through the 256 codes more than seven times, while the attribute changes
  // every eight cells and reaches 249. Colour escapes therefore fall between characters throughout
  // the picture.
  for (int cell = 0; cell < 2000; ++cell) {
    every.Put(cell, static_cast<std::uint8_t>(cell % 256),
              static_cast<std::uint8_t>(cell / 8 % 256));
  }
  const ImageBuffer image = every.Bytes;
  AcceptedImage input;
  input.Ok = true;
  // Art is left without cells: at 25 lines Utf8Bytes rebuilds its picture from Image and takes
  // only the iCE setting from Art.
  input.Image = image;
  for (bool clear : {false, true}) {
    ConversionChoice choice;
    choice.Utf8 = true;
    choice.Lines = 25;
    choice.ClearFirst = clear;
    const std::string bytes = ConvertImage(input, choice, "20261222");
    std::u32string expected;
    for (int cell = 0; cell < 2000; ++cell)
      expected += Cp437ToUnicode(image[static_cast<std::size_t>(cell * 2)]);
    EXPECT_EQ(TextOf(bytes), expected) << "clear " << clear;
    // Control bytes are only the escapes' ESC and the line ends.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      auto byte = static_cast<std::uint8_t>(bytes[at]);
      if (byte >= 32 && byte != 127) continue;
      ASSERT_TRUE(byte == 0x1B || (byte == '\r' && bytes[at + 1] == '\n') ||
                  (byte == '\n' && bytes[at - 1] == '\r'))
          << "byte " << int{byte} << " at " << at;
    }
  }
}

// Declared ahead of its definition for the next test. The default for ice is given only at the
// definition, so calls above that must pass both arguments.
AcceptedImage Tall(int rows, bool ice);

// --utf8 is for cat and less -R: whatever the height and the framing, the
// rows come in order, each ended by a colour reset and CR LF, with no cursor
// move among them (the dialog's forms write a short picture's last row first).
TEST(Utf8, RowsInOrderEachEndedByAResetAndCrLfForEveryHeight) {
  // Head holds the exact bytes expected before the first row. What follows the last row is derived
  // from Up and Menu further down.
  struct Framing {
    const char* Name;
    bool Clear, Home, Menu;
    std::optional<std::int16_t> Up;
    std::string Head;
  } framings[] = {
      {"none", false, false, false, {}, ""},
      {"--clear", true, false, false, {}, "\x1b[2J\x1b[H"},
      {"--clear --up 3", true, false, false, 3, "\x1b[2J\x1b[H"},
      {"--home", false, true, false, {}, "\x1b[H"},
      {"--home --menu", false, true, true, {}, "\x1b[H"},
  };
  // 25 and 26 lie on either side of the switch in Utf8Bytes, which reads the rows from Image up to
  // 25 lines and from Art beyond that.
  for (const int rows : {1, 2, 12, 23, 24, 25, 26, 60}) {
    // Row r: its digit in every cell, a colour of its own and a control code
    // (ESC in one row) that must stay a glyph.
    AcceptedImage input = rows > 25 ? Tall(rows, false) : Accepted(TestImage().Bytes);
    // All 25 rows are filled even when fewer are asked for, so only the line count ends the
    // output, and a row too many would show up in the tail.
    if (rows <= 25) {
      TestImage image;
      for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c)
          image.Put(TestImage::Cell(c, r), static_cast<std::uint8_t>('0' + r % 10),
                    static_cast<std::uint8_t>(0x10 + r % 7));
        // A raw ESC here would be swallowed by TextOf as the start of an escape, leaving the row
        // short of its 80 characters.
        image.Put(TestImage::Cell(40, r), 27, 0x07);
      }
      input = Accepted(image.Bytes);
    }
    for (const Framing& f : framings) {
      // ConvertImage does not ask TallRefusal itself, so the test has to leave out these
      // combinations. No framing and a plain clear still run at 26 and 60 rows.
      if (rows > 25 && (f.Home || f.Up)) continue;  // refused: they position one screen
      ConversionChoice choice;
      choice.Utf8 = true;
      choice.Lines = static_cast<std::int16_t>(rows);
      choice.ClearFirst = f.Clear;
      choice.HomeFirst = f.Home;
      choice.Menu = f.Menu;
      choice.LinesUp = f.Up;
      const std::string bytes = ConvertImage(input, choice, "x");
      const std::string at = std::to_string(rows) + " rows, " + f.Name;
      ASSERT_EQ(bytes.substr(0, f.Head.size()), f.Head) << at;
      std::size_t from = f.Head.size();
      for (int r = 0; r < rows; ++r) {
        const std::size_t end = bytes.find("\r\n", from);
        ASSERT_NE(end, std::string::npos) << at << ": row " << r + 1 << " has no CR LF";
        const std::string row = bytes.substr(from, end - from);
        EXPECT_EQ(row.substr(row.size() - 4), "\x1b[0m") << at << ", row " << r + 1;
        std::u32string text = TextOf(row);
        ASSERT_EQ(text.size(), 80u) << at << ", row " << r + 1;
        // The short pictures number their rows from 1 and Tall numbers them from 0, hence the one
        // taken off. For r = 11 the digit is 2 in a short picture and 1 in a tall one.
        const char32_t digit = U'0' + static_cast<char32_t>((r + 1 - (rows > 25)) % 10);
        EXPECT_EQ(text[0], digit) << at << ", row " << r + 1 << " out of order";
        // The row was cut at the first CR LF pair, so a lone CR or LF could still be inside it.
        for (char ch : row) EXPECT_TRUE(ch != '\r' && ch != '\n') << at;
        // Only colour escapes within a row.
        for (std::size_t e = row.find('\x1b'); e != std::string::npos; e = row.find('\x1b', e + 1))
          EXPECT_EQ(row[row.find_first_not_of("0123456789;", e + 2)], 'm')
              << at << ", row " << r + 1;
        from = end + 2;
      }
      const std::string tail = bytes.substr(from);
      if (f.Up) {
        EXPECT_EQ(tail, "\x1b[3A") << at;
      } else if (f.Menu) {
        // The expected bytes come from MenuCleanUp too, so this checks only their place and the
        // row passed, the first below the picture: 13 for 12 rows.
        EXPECT_EQ(tail, MenuCleanUp(rows + 1)) << at;
      } else {
        EXPECT_EQ(tail, "") << at;
      }
    }
  }
}

// Plain rows for a terminal too: each ended by CR LF (a lone CR, as the
// .B&W has, would write every row over the one before).
TEST(Utf8, BlackAndWhiteRowsEndInCrLf) {
  const ImageBuffer image = TestImage()
                                .Put(TestImage::Cell(1, 1), 0xC9, 0x07)  // ╔
                                .Put(TestImage::Cell(2, 1), 13, 0x07)    // ♪, no line end
                                .Bytes;
  ConversionChoice choice;
  choice.BlackWhite = true;
  choice.Utf8 = true;
  choice.Lines = 1;
  const std::string bytes = ConvertImage(Accepted(image), choice, "20261222");
  EXPECT_EQ(bytes, "\xE2\x95\x94\xE2\x99\xAA" + std::string(78, ' ') + "\r\n");
  // The second row is blank but is written in full, because a given count is not reduced to the
  // visible rows.
  choice.Lines = 2;
  EXPECT_EQ(
      ConvertImage(Accepted(image), choice, "20261222"),
      "\xE2\x95\x94\xE2\x99\xAA" + std::string(78, ' ') + "\r\n" + std::string(80, ' ') + "\r\n");
}

TEST(Sauce, TheRecordFollowsTheOutputWithTheInputsNames) {
  const ImageBuffer image = TestImage().Put(TestImage::Cell(1, 3), 'x', 0x1F).Bytes;
  AcceptedImage input = Accepted(image);
  ConversionChoice choice;
  choice.ClearFirst = true;
  const std::string plain = ConvertImage(input, choice, "20261222");
  choice.Sauce = true;
  const std::string without = ConvertImage(input, choice, "20261222");
  // The 129 bytes are the end-of-file character 0x1A and the 128-byte record. The title starts 7
  // bytes into the record, hence the offset of 8 from the end of the output.
  ASSERT_EQ(without.size(), plain.size() + 129);
  EXPECT_EQ(without.substr(0, plain.size()), plain);
  EXPECT_EQ(without[plain.size()], '\x1a');
  EXPECT_EQ(without.substr(plain.size() + 8, 35), std::string(35, ' ')) << "no title to carry";

  SauceTrailer record;
  // The names are padded to the full field widths of 35, 20 and 20, so they can be compared
  // unchanged with what FindSauce reads back.
  record.Title = "Welcome" + std::string(28, ' ');
  record.Author = "Artie" + std::string(15, ' ');
  record.Group = "ACiD" + std::string(16, ' ');
  input.Record = record;
  const std::string with = ConvertImage(input, choice, "20261222");
  std::optional<SauceTrailer> back = FindSauce(with);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->DataLength, plain.size());
  EXPECT_EQ(back->Title, record.Title);
  EXPECT_EQ(back->Author, record.Author);
  EXPECT_EQ(back->Group, record.Group);
  EXPECT_EQ(back->DataType, 1);
  EXPECT_EQ(with.substr(with.size() - 128 + 82, 8), "20261222");
  // Offset 98 is the low byte of the record's line count. The only visible cell is on row 3, so
  // the count is 3.
  EXPECT_EQ(static_cast<std::uint8_t>(with[with.size() - 128 + 98]), 3) << "the active lines";

  // The reset also drops ClearFirst. Offset 95 is the file type, which for character data is 0 for
  // ASCII and 1 for ANSI.
  choice = {};
  choice.BlackWhite = true;
  choice.Sauce = true;
  const std::string bw = ConvertImage(input, choice, "20261222");
  EXPECT_EQ(bw[bw.size() - 128 + 95], 0) << "plain ASCII";
}

// A tall picture: row r holds its number's last digit in every cell, its
// attribute from the row, so that every row and its order show in the bytes.
AcceptedImage Tall(int rows, bool ice = false) {
  AcceptedImage input;
  input.Ok = true;
  input.Art = BlankPicture(rows);
  input.Art.Ice = ice;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 80; ++c) {
      input.Art.Cells[Picture::Offset(r, c)] = static_cast<std::uint8_t>('0' + r % 10);
      input.Art.Cells[Picture::Offset(r, c) + 1] = static_cast<std::uint8_t>(0x10 + r % 7);
    }
  }
  // The buffer has to be taken after the cells are filled, or it would hold the blank picture.
  input.Image = ScreenBufferOf(input.Art);
  return input;
}

TEST(TallPictures, EveryActiveRowInEachForm) {
  const AcceptedImage input = Tall(60);
  ConversionChoice choice;
  choice.BlackWhite = true;
  std::string expected(1, '\r');
  for (int r = 0; r < 60; ++r) expected += std::string(80, static_cast<char>('0' + r % 10)) + "\r";
  EXPECT_EQ(ConvertImage(input, choice, "x"), expected) << "black & white: each row and a CR";

  // Each row takes 81 bytes, 80 characters and a CR, after the one leading CR, so 40 rows end at
  // byte 3241.
  choice.Lines = 40;
  EXPECT_EQ(ConvertImage(input, choice, "x"), expected.substr(0, 1 + 40 * 81)) << "--lines 40";

  choice = {};
  choice.Utf8 = true;
  const std::string utf8 = ConvertImage(input, choice, "x");
  std::string rows;
  for (int r = 0; r < 60; ++r) {
    // The string turns PC colour numbers into SGR digits, as the two orders differ: blue is 1 on
    // the PC and 4 in SGR. Row 1 has attribute 0x11 and so opens with 0;44;34. One escape per row
    // is enough because its cells share one attribute.
    const std::string row = "\x1b[0;44;3" + std::string(1, "0426153"[r % 7]) + "m" +
                            std::string(80, static_cast<char>('0' + r % 10)) + "\x1b[0m\r\n";
    rows += row;
  }
  EXPECT_EQ(utf8, rows) << "UTF-8: each row's colour, glyphs, a reset and CR LF";
}

TEST(TallPictures, PositionedFormsAreRefusedOnlyBeyondOneScreen) {
  ConversionChoice home;
  home.HomeFirst = true;
  EXPECT_EQ(TallRefusal(25, home), "");
  EXPECT_EQ(TallRefusal(26, home),
            "--home positions the picture on one screen, and this one has 26 active lines (more "
            "than 25 scroll)");
  // HomeFirst stays set, and the message names the more specific option of the two.
  home.Menu = true;
  EXPECT_NE(TallRefusal(60, home).find("--menu"), std::string::npos);
  ConversionChoice up;
  up.ClearFirst = true;
  up.LinesUp = 3;
  EXPECT_NE(TallRefusal(60, up).find("--up"), std::string::npos);
  ConversionChoice clear;
  clear.ClearFirst = true;
  EXPECT_EQ(TallRefusal(60, clear), "") << "a clear screen first stays";
  clear.Format = HostFormat::Avatar;
  EXPECT_NE(TallRefusal(60, clear).find("--clear with --format avatar"), std::string::npos);
  clear.Format = HostFormat::Pipe;
  EXPECT_EQ(TallRefusal(60, clear), "") << "pipe codes clear and then write rows in order";
}

TEST(TallPictures, ActiveLinesCountToTheHeight) {
  const AcceptedImage input = Tall(60);
  ConversionChoice choice;
  EXPECT_EQ(PictureActiveLines(input.Art, choice), 60);
  choice.Lines = 500;
  EXPECT_EQ(PictureActiveLines(input.Art, choice), 60);
  choice.Lines = 30;
  EXPECT_EQ(PictureActiveLines(input.Art, choice), 30);
  // A picture of 25 rows takes the other branch, through ScreenBufferOf and ActiveLinesFor, and
  // must reach the same kind of limit.
  const AcceptedImage screen = Tall(25);
  choice.Lines = 500;
  EXPECT_EQ(PictureActiveLines(screen.Art, choice), 25) << "a screen as the dialog has it";
}

TEST(IceColours, TheSwitchFirstAndBrightBackgroundsInUtf8) {
  AcceptedImage input = Tall(3, true);
  input.Art.Cells[1] = 0xC1;  // blink bit: a bright red background here
  // The colour writers read Image, so the changed attribute has to be copied there from Art.
  input.Image = ScreenBufferOf(input.Art);
  ConversionChoice choice;
  const std::string colour = ConvertImage(input, choice, "x");
  EXPECT_EQ(colour.substr(0, 16), "\x1b[?33h\x1b[?35h\r\x1b[K")
      << "the colour file of an iCE picture";
  // The choice overrides the picture's own iCE setting, so the 12 bytes that switch it on are not
  // put in front.
  choice.Ice = false;
  EXPECT_NE(ConvertImage(input, choice, "x").substr(0, 6), "\x1b[?33h") << "--blink";
  choice = {};
  choice.Utf8 = true;
  const std::string utf8 = ConvertImage(input, choice, "x");
  EXPECT_NE(utf8.find("\x1b[0;101;34m"), std::string::npos) << "SGR 104, not blink";
  EXPECT_EQ(utf8.find("\x1b[0;5;"), std::string::npos);
  // Only the escape with blink changes: 0;5;47 becomes 0;107, and the second, without the 5, stays
  // as it is.
  EXPECT_EQ(BrightBackgrounds("a\x1b[0;5;47;1;31mb\x1b[0;40;37m"),
            "a\x1b[0;107;1;31mb\x1b[0;40;37m");
}

}  // namespace
