// The screen image intake: the existence test, the load's verdict for every
// size and kind of file, the image on the screen, and the dialog's screens.
#include "dialog/image_intake.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/conversion_state.hpp"
#include "dialog/harness/harness.hpp"
#include "platform/pc/video_memory.hpp"
#include "screen/console.hpp"
#include "testing/test_image.hpp"

namespace {

// These tests run the intake's functions on a fresh Harness, with real files in its scratch
// directory and keys queued or input redirected, and compare the result, the Dialog state and the
// screen cells. They go from FileExists through LoadScreenImage to the whole dialog in
// AskScreenImage, and end with ShowScreenImage alone. A run that uses up its keys stops as
// Waiting, and the screen is then examined as the operator would see it. Make creates the entries
// and RowWith builds the expected rows. The prompts are spelled out again here, so a change of
// wording in the dialog must be made in both places.
const std::string kHint = "Drive: is Optional.  Press Return Only to Exit ....";
// 43 characters from column 4, so the cursor waits for the name in column 47.
const std::string kPrompt = "Enter Name of Binary File to Convert ===>> ";
const std::string kMissing = "The Given file Does not exist .... ";
const std::string kNotBinary = "The File Specified does not appear to be a Binary File !!";
// 47 characters from column 4, so the question fills columns 4 to 50.
const std::string kQuestion = "Is this the right screen ??  Press Y or N .... ";

// Bytes that differ from their neighbours, so a shifted copy shows.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // The values run 1, 8, 15 and wrap at 256: byte 36 is 253, byte 37 is 4. The pattern repeats
  // after 256 bytes, so only a shift by a multiple of 256 would go unseen.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bytes;
}

// Regular and ReadOnly take a size in Make; the other kinds ignore it.
enum class Kind { Regular, ReadOnly, Directory, Fifo, Device, Missing };

// Puts an entry of the kind under the name in the scratch directory (a device
// is named by its own path and needs nothing).
void Make(Harness& h, Kind kind, const std::string& name, std::size_t size = 0) {
  namespace fs = std::filesystem;
  switch (kind) {
    case Kind::Regular:
      h.WriteFile(name, Pattern(size));
      break;
    case Kind::ReadOnly:
      h.WriteFile(name, Pattern(size));
      // Without write permission, an open that asked for more than reading would fail for an
      // ordinary user.
      fs::permissions(h.Dir() / name, fs::perms(0444));
      break;
    case Kind::Directory:
      fs::create_directory(h.Dir() / name);
      break;
    case Kind::Fifo:
      // No writer is attached, so a plain blocking open for reading would wait here for good. A
      // failed ASSERT leaves only Make; the test itself goes on.
      ASSERT_EQ(mkfifo((h.Dir() / name).c_str(), 0644), 0);
      break;
    case Kind::Device:
    case Kind::Missing:
      break;
  }
}

// The row as it should read: blanks, the text from the column, blanks.
std::string RowWith(int column, const std::string& text) {
  std::string row(80, ' ');
  // Screen columns count from 1, string positions from 0. Text running past column 80 would make
  // the row longer than 80 and match nothing.
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

// Existing means only that the name opens and closes again. The empty file, the FIFO and the
// device pass here and are left for LoadScreenImage to reject.
TEST(FileExists, OpensWithoutReadingAndNeverHangs) {
  struct Case {
    const char* Label;
    Kind Entry;
    const char* EntryName;
    // Differs from EntryName where the name itself is tested: the 16 letters asked for are cut to
    // 14, which is the entry that exists.
    const char* Asked;
    bool Exists;
  } kCases[] = {
      {"a screen image", Kind::Regular, "SCREEN.BIN", "SCREEN.BIN", true},
      {"an empty file", Kind::Regular, "EMPTY.BIN", "EMPTY.BIN", true},
      {"a read-only file", Kind::ReadOnly, "RO.BIN", "RO.BIN", true},
      {"nothing of that name", Kind::Missing, "", "NOPE.BIN", false},
      {"other case is another name", Kind::Regular, "screen.bin", "SCREEN.BIN", false},
      {"a directory", Kind::Directory, "PICS", "PICS", false},
      {"a FIFO without a writer", Kind::Fifo, "PIPE.BIN", "PIPE.BIN", true},
      {"a device", Kind::Device, "", "/dev/zero", true},
      {"the first 14 characters count", Kind::Regular, "ABCDEFGHIJKLMN", "ABCDEFGHIJKLMNOP", true},
      {"the empty name", Kind::Missing, "", "", false},
  };
  for (const Case& c : kCases) {
    Harness h;
    Make(h, c.Entry, c.EntryName, 4000);
    // Starting from the opposite answer makes a run that never sets the result fail.
    bool exists = !c.Exists;
    Outcome out = h.Run([&] { exists = FileExists(c.Asked); });
    EXPECT_EQ(out.How, Outcome::Kind::Returned) << c.Label;
    EXPECT_EQ(exists, c.Exists) << c.Label;
  }
}

// Two separate tests set the limits: 3999 bytes fail because the read comes up short of 4000, 4097
// because the size is above the 4096 of the buffer. A rejected file is an ordinary false, not a
// run error.
TEST(LoadScreenImage, AcceptsExactly4000To4096BytesOfARegularFile) {
  struct Case {
    const char* Label;
    Kind Entry;
    const char* Name;
    std::size_t Size;
    bool Accepted;
  } kCases[] = {
      {"0 bytes", Kind::Regular, "S.BIN", 0, false},
      {"3999 bytes", Kind::Regular, "S.BIN", 3999, false},
      {"4000 bytes", Kind::Regular, "S.BIN", 4000, true},
      {"4001 bytes", Kind::Regular, "S.BIN", 4001, true},
      {"4096 bytes", Kind::Regular, "S.BIN", 4096, true},
      {"4097 bytes", Kind::Regular, "S.BIN", 4097, false},
      {"8000 bytes", Kind::Regular, "S.BIN", 8000, false},
      {"read-only, 4000 bytes", Kind::ReadOnly, "S.BIN", 4000, true},
      {"a FIFO", Kind::Fifo, "PIPE.BIN", 0, false},
      {"an endless device", Kind::Device, "/dev/zero", 0, false},
      {"an empty device", Kind::Device, "/dev/null", 0, false},
  };
  for (const Case& c : kCases) {
    Harness h;
    Make(h, c.Entry, c.Name, c.Size);
    Dialog.InName = c.Name;
    Dialog.Image.fill(0xEE);  // what an earlier load might have left
    bool accepted = !c.Accepted;
    Outcome out = h.Run([&] { accepted = LoadScreenImage(); });
    ASSERT_EQ(out.How, Outcome::Kind::Returned) << c.Label << ": " << out.Report;
    EXPECT_EQ(accepted, c.Accepted) << c.Label;
    // Checked for rejected files too, since the load closes the file before it gives its verdict.
    EXPECT_LT(Dialog.ImageFile.Handle, 0) << c.Label << ": the file stays open";
    if (c.Accepted) {
      std::vector<std::uint8_t> file = Pattern(c.Size);
      // For 4001 and 4096 bytes the file goes on after the part that is loaded, so only the first
      // 4000 are compared.
      EXPECT_TRUE(std::equal(file.begin(), file.begin() + 4000, Dialog.Image.begin())) << c.Label;
    }
    // Never filled from the file, and cleared of the earlier load.
    for (std::size_t i = 4000; i < 4096; ++i) ASSERT_EQ(Dialog.Image[i], 0) << c.Label << " " << i;
  }
}

// The dialog calls LoadScreenImage only after FileExists has opened the same name, so a failed
// open at this point ends the program instead of asking again. Only a nonzero code and the place
// are checked.
TEST(LoadScreenImage, AFileGoneSinceTheExistenceTestIsFatal) {
  Harness h;
  Dialog.InName = "GONE.BIN";
  Outcome out = h.Run([] { LoadScreenImage(); });
  ASSERT_EQ(out.How, Outcome::Kind::Ended);
  EXPECT_NE(out.Code, 0);
  EXPECT_NE(out.Report.find(" at LoadScreenImage."), std::string::npos) << out.Report;
}

// The hint takes row 1 and its second line end leaves row 2 empty, so the name line falls on row
// 3.
TEST(AskScreenImage, FirstEntryPutsHintAndNameLineOnRowsOneAndThree) {
  Harness h;
  ASSERT_TRUE(h.Run([] { AskScreenImage(); }).Waiting());
  EXPECT_EQ(h.Row(1), RowWith(1, kHint));
  EXPECT_EQ(h.Row(2), RowWith(1, ""));
  EXPECT_EQ(h.Row(3), RowWith(4, kPrompt));
  // No colour has been set yet, so the prompt appears in the start-up attribute.
  EXPECT_EQ(h.Attr(4, 3), 0x07);
  EXPECT_EQ(CursorColumn(), 47);
  EXPECT_EQ(CursorRow(), 3);
}

// After a miss, Return has moved the cursor one row down. The message goes two rows below that in
// light red and the new prompt comes back up in yellow: a name typed on row 3 gives a prompt on
// row 4 and a message on row 6. A rejected file clears the screen first, so its message is on row
// 1, the hint on row 3 and the prompt on row 5. Yellow, once set by a miss or by the confirmation,
// stays for what follows.
TEST(AskScreenImage, ReasksWhereTheDialogSays) {
  struct Line {
    int Row;
    int Column;
    std::string Text;
    std::uint8_t Attr;
  };
  struct Case {
    const char* Label;
    const char* Keys;
    std::vector<Line> Lines;  // every other row is blank
    // The row on which the dialog waits for the next name.
    int NameRow;
  } kCases[] = {
      {"a name that does not open, typed on row 3",
       "NOPE.BIN\r",
       {{1, 1, kHint, 0x07},
        {3, 4, kPrompt + "NOPE.BIN", 0x07},
        {4, 4, kPrompt, 0x0E},
        {6, 4, kMissing, 0x0C}},
       4},
      {"a long missing name: the rest of its line is dropped, not read as a name",
       "NOPE5678901234GOOD.BIN\r",
       {{1, 1, kHint, 0x07},
        {3, 4, kPrompt + "NOPE5678901234GOOD.BIN", 0x07},
        {4, 4, kPrompt, 0x0E},
        {6, 4, kMissing, 0x0C}},
       4},
      {"a directory counts as missing",
       "PICS\r",
       {{1, 1, kHint, 0x07},
        {3, 4, kPrompt + "PICS", 0x07},
        {4, 4, kPrompt, 0x0E},
        {6, 4, kMissing, 0x0C}},
       4},
      {"a rejected file",
       "SHORT.BIN\r",
       {{1, 1, kNotBinary, 0x07}, {3, 1, kHint, 0x07}, {5, 4, kPrompt, 0x07}},
       5},
      {"a FIFO is rejected, not waited on",
       "PIPE.BIN\r",
       {{1, 1, kNotBinary, 0x07}, {3, 1, kHint, 0x07}, {5, 4, kPrompt, 0x07}},
       5},
      {"a device is rejected, not read",
       "/dev/zero\r",
       {{1, 1, kNotBinary, 0x07}, {3, 1, kHint, 0x07}, {5, 4, kPrompt, 0x07}},
       5},
      {"N at the confirmation", "GOOD.BIN\rN", {{1, 1, kHint, 0x0E}, {3, 4, kPrompt, 0x0E}}, 3},
      {"a missing name, then a rejected file: the colours stay yellow",
       "NOPE.BIN\rSHORT.BIN\r",
       {{1, 1, kNotBinary, 0x0E}, {3, 1, kHint, 0x0E}, {5, 4, kPrompt, 0x0E}},
       5},
  };
  for (const Case& c : kCases) {
    Harness h;
    // GOOD.BIN must exist for the long name as well: the read takes 14 characters and leaves
    // "GOOD.BIN" on the line. If re-opening did not drop that rest, it would be read as the next
    // name and load.
    h.WriteFile("GOOD.BIN", RowImage().File());
    h.WriteFile("SHORT.BIN", Pattern(3999));
    Make(h, Kind::Directory, "PICS");
    Make(h, Kind::Fifo, "PIPE.BIN");
    h.Type(c.Keys);
    ASSERT_TRUE(h.Run([] { AskScreenImage(); }).Waiting()) << c.Label;
    for (int row = 1; row <= 25; ++row) {
      // Rows without an entry are compared as blank, so leftovers of an earlier screen show up.
      std::string expected = RowWith(1, "");
      for (const Line& line : c.Lines) {
        if (line.Row == row) expected = RowWith(line.Column, line.Text);
      }
      EXPECT_EQ(h.Row(row), expected) << c.Label << ", row " << row << "\n" << h.Screen();
    }
    for (const Line& line : c.Lines) {
      for (std::size_t i = 0; i < line.Text.size(); ++i) {
        // Attributes are compared only under the text, not in the blanks around it.
        ASSERT_EQ(h.Attr(line.Column + static_cast<int>(i), line.Row), line.Attr)
            << c.Label << ", row " << line.Row;
      }
    }
    EXPECT_EQ(CursorColumn(), 47) << c.Label;
    EXPECT_EQ(CursorRow(), c.NameRow) << c.Label;
    // Whichever step refused, the existence test, the load or the operator, FileOk is false while
    // the next name is awaited.
    EXPECT_FALSE(Dialog.FileOk) << c.Label;
  }
}

TEST(AskScreenImage, NearTheBottomTheMessageTakesTheRowJustCleared) {
  Harness h;
  // Each miss brings the name line one row down: the 21st is typed on row 23,
  // and row 26 does not exist.
  for (int i = 0; i < 21; ++i) h.TypeLine("NOPE");
  ASSERT_TRUE(h.Run([] { AskScreenImage(); }).Waiting());
  // After the 21st name the cursor is on row 24, which is cleared. The move to row 26 has no
  // effect, so the message lands on row 24 itself.
  EXPECT_EQ(h.Row(24), RowWith(4, kMissing)) << h.Screen();
  EXPECT_EQ(h.Attr(4, 24), 0x0C);
  EXPECT_EQ(h.Text(4, 23, 47), kPrompt + "NOPE");
  // Going up two rows from 24 puts the prompt on row 22, where the 20th name was typed. That row
  // is not cleared before the prompt is rewritten, so only the prompt's 43 characters are
  // compared.
  EXPECT_EQ(h.Text(4, 22, 43), kPrompt);
  EXPECT_EQ(CursorColumn(), 47);
  EXPECT_EQ(CursorRow(), 22);
}

// The expected page is built in the order in which the program draws it, because later parts cover
// earlier ones: the labels on rows 24 and 25 must come after the clearing of those rows.
TEST(AskScreenImage, ShowsTheImageWithRulerLabelsAndQuestion) {
  Harness h;
  std::vector<std::uint8_t> image = RowImage().File();
  h.WriteFile("GOOD.BIN", image);
  h.TypeLine("GOOD.BIN");
  ASSERT_TRUE(h.Run([] { AskScreenImage(); }).Waiting());

  // Build the expected screen: the image, the ruler in the start-up colours,
  // rows 24-25 cleared white on black from column 3, the labels in white, the
  // black cell under the cursor and the question in yellow.
  std::vector<std::uint8_t> want = image;
  auto put = [&](int column, int row, const std::string& text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Each cell is two bytes, the character and then its attribute.
      std::size_t at = CellOffset(column + static_cast<int>(i), row);
      want[at] = static_cast<std::uint8_t>(text[i]);
      want[at + 1] = attr;
    }
  };
  for (int row = 1; row <= 25; ++row) {
    // The ruler prints its numbers two wide, so 9 has a blank before it and 10 has none.
    put(1, row, (row < 10 ? " " : "") + std::to_string(row), 0x07);
  }
  // The cleared window runs from column 3 to column 80, 78 cells, which keeps the ruler's numbers
  // on both rows.
  put(3, 24, std::string(78, ' '), 0x0F);
  put(3, 25, std::string(78, ' '), 0x0F);
  put(70, 22, "Left Hand", 0x0F);
  put(70, 23, "Row #'s", 0x0F);
  put(70, 24, "Not your", 0x0F);
  put(70, 25, "Screen", 0x0F);
  put(3, 24, " ", 0x00);
  // The question ends in column 50, clear of the label in column 70.
  put(4, 24, kQuestion, 0x0E);

  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      std::size_t at = CellOffset(column, row);
      ASSERT_EQ(h.Char(column, row), want[at]) << "(" << column << "," << row << ")\n"
                                               << h.Screen();
      ASSERT_EQ(h.Attr(column, row), want[at + 1]) << "(" << column << "," << row << ")";
    }
  }
  // The cursor stays on the black cell in front of the question; writing the question does not
  // move it.
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 24);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), Dialog.Image.begin()))
      << "the display changed Image";
  EXPECT_EQ(Dialog.InName, "GOOD.BIN");
}

// Y ends the dialog, so the run returns. N starts it again with an empty key queue, so the run
// waits at the name prompt and never sets confirmed.
TEST(AskScreenImage, ConfirmationTakesYOrNInEitherCase) {
  struct Case {
    const char* Keys;
    bool Extended;  // a key without a character first
    bool Confirmed;
  } kCases[] = {
      {"Y", false, true},  {"y", false, true},  {"xq\x1b Y", true, true},
      {"N", false, false}, {"n", false, false}, {"a1\rn", true, false},
  };
  for (const Case& c : kCases) {
    Harness h;
    h.WriteFile("GOOD.BIN", RowImage().File());
    h.TypeLine("GOOD.BIN");
    if (c.Extended) h.Pc.PressExtended(21);  // the Y key's scan code, not a Y
    h.Type(c.Keys);
    bool confirmed = false;
    Outcome out = h.Run([&] { confirmed = AskScreenImage(); });
    if (c.Confirmed) {
      ASSERT_EQ(out.How, Outcome::Kind::Returned) << c.Keys;
      EXPECT_TRUE(confirmed) << c.Keys;
      EXPECT_TRUE(Dialog.FileOk) << c.Keys;
      // The question is erased black on black; the image and cursor stay.
      EXPECT_EQ(h.Text(3, 24, 48), std::string(48, ' ')) << c.Keys;
      EXPECT_EQ(h.Attr(4, 24), 0x00) << c.Keys;
      EXPECT_EQ(h.Attr(50, 24), 0x00) << c.Keys;
      // Column 3 is the first one the ruler leaves free, so this cell still shows the image.
      EXPECT_EQ(h.Char(3, 1), 'A') << c.Keys;
      EXPECT_EQ(CursorColumn(), 3) << c.Keys;
      EXPECT_EQ(CursorRow(), 24) << c.Keys;
    } else {
      ASSERT_TRUE(out.Waiting()) << c.Keys;
      EXPECT_FALSE(Dialog.FileOk) << c.Keys;
      // The prompt on row 3 shows that the screen was cleared and the dialog started from the top.
      EXPECT_EQ(h.Row(3), RowWith(4, kPrompt)) << c.Keys << "\n" << h.Screen();
    }
  }
}

TEST(AskScreenImage, OtherKeysAtTheConfirmationChangeNothing) {
  std::vector<std::uint8_t> cells;
  {
    Harness plain;
    plain.WriteFile("GOOD.BIN", RowImage().File());
    plain.TypeLine("GOOD.BIN");
    ASSERT_TRUE(plain.Run([] { AskScreenImage(); }).Waiting());
    // A copy is needed, because the next harness resets the video memory. The block ends the first
    // harness before the second one is built.
    cells.assign(ActivePage().begin(), ActivePage().end());
  }

  Harness h;
  h.WriteFile("GOOD.BIN", RowImage().File());
  h.TypeLine("GOOD.BIN");
  h.Type("xz1 \r\x1b");
  h.Pc.PressExtended(49);  // the N key's scan code
  ASSERT_TRUE(h.Run([] { AskScreenImage(); }).Waiting());
  // Compares characters and attributes alike, so an echoed key or a changed colour would show
  // anywhere on the page.
  EXPECT_TRUE(std::equal(cells.begin(), cells.end(), ActivePage().begin())) << h.Screen();
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 24);
}

// The end of redirected input reads as an empty name, which ends the dialog instead of asking for
// ever. After an empty first line the second, though it names a good file, is not tried.
TEST(AskScreenImage, AnEmptyNameOrTheEndOfInputGivesFalse) {
  struct Case {
    const char* Label;
    bool Redirected;
    const char* Input;  // typed keys, or the redirected input
  } kCases[] = {
      {"Return alone", false, "\r"},
      {"Return after a missing name", false, "NOPE.BIN\r\r"},
      {"an empty redirected line", true, "\r\nGOOD.BIN\r\n"},
      {"redirected input at its end", true, ""},
  };
  for (const Case& c : kCases) {
    Harness h;
    h.WriteFile("GOOD.BIN", RowImage().File());
    if (c.Redirected) {
      h.Pc.RedirectStdIn(c.Input);
    } else {
      h.Type(c.Input);
    }
    // Starts as true so that false can only come from the dialog.
    bool result = true;
    Outcome out = h.Run([&] { result = AskScreenImage(); });
    ASSERT_EQ(out.How, Outcome::Kind::Returned) << c.Label;
    EXPECT_FALSE(result) << c.Label;
    // After a missing name the empty answer replaces it, so NOPE.BIN must not remain.
    EXPECT_TRUE(Dialog.InName.Empty()) << c.Label;
  }
}

// Case, a leading blank and a drive-like prefix go through unchanged; "A:Art" is simply a
// directory here. Only the length is limited: the 17 characters of ABCDEFGHIJ.BINARY are cut to
// the 14 of the file that exists.
TEST(AskScreenImage, TheNameReachesTheFileSystemAsTyped) {
  struct Case {
    const char* Path;   // what exists in the scratch directory
    const char* Typed;  // the name line
    const char* Name;   // InName afterwards
    bool Loads;
  } kCases[] = {
      {"screen.bin", "screen.bin", "screen.bin", true},
      {"screen.bin", "SCREEN.BIN", "SCREEN.BIN", false},
      {"A:Art/Pic.Bin", "A:Art/Pic.Bin", "A:Art/Pic.Bin", true},
      {" lead.bin", " lead.bin", " lead.bin", true},
      {"ABCDEFGHIJ.BIN", "ABCDEFGHIJ.BINARY", "ABCDEFGHIJ.BIN", true},
  };
  for (const Case& c : kCases) {
    Harness h;
    std::filesystem::path path = c.Path;
    if (path.has_parent_path()) std::filesystem::create_directories(h.Dir() / path.parent_path());
    h.WriteFile(c.Path, RowImage().File());
    h.TypeLine(c.Typed);
    // The run waits in either case, at the confirmation or at the next name prompt. The question
    // on row 24 tells the two apart.
    ASSERT_TRUE(h.Run([] { AskScreenImage(); }).Waiting()) << c.Typed;
    EXPECT_EQ(Dialog.InName, c.Name) << c.Typed;
    bool asking = h.Text(4, 24, static_cast<int>(kQuestion.size())) == kQuestion;
    EXPECT_EQ(asking, c.Loads) << c.Typed << "\n" << h.Screen();
  }
}

// Mode 7 copies to the monochrome buffer without touching the signal. The other modes use the
// colour buffer, and only numbers below 7 switch the display off and on around the copy, so 19
// does not.
TEST(ShowScreenImage, PicksTheBufferAndDarkensOnlyTheColourTextModes) {
  struct Case {
    std::uint8_t Mode;
    bool Monochrome;
    bool Switched;  // VideoOff before the copy and VideoOn after it
  } kCases[] = {
      {3, false, true}, {1, false, true}, {6, false, true}, {7, true, false}, {19, false, false},
  };
  for (const Case& c : kCases) {
    Harness h(c.Mode);
    std::vector<std::uint8_t> image = RowImage().File();
    // ShowScreenImage draws whatever is in Dialog.Image, so the test fills it directly and needs
    // no file.
    std::copy(image.begin(), image.end(), Dialog.Image.begin());
    // Start with the signal off, so that only a VideoOn turns it back on.
    Video.ModeControlRegister =
        static_cast<std::uint8_t>(Video.ModeControlValue & ~kVideoEnableBit);
    std::uint8_t registerBefore = Video.ModeControlRegister;
    ASSERT_EQ(h.Run(ShowScreenImage).How, Outcome::Kind::Returned);

    const auto& shown = c.Monochrome ? Video.Monochrome : Video.Colour;
    const auto& other = c.Monochrome ? Video.Colour : Video.Monochrome;
    // A cell away from the ruler, the labels and the two cleared rows, so it can hold only what
    // the copy put there.
    std::size_t at = CellOffset(40, 10);
    EXPECT_EQ(shown[at], image[at]) << int(c.Mode);
    EXPECT_EQ(shown[at + 1], image[at + 1]) << int(c.Mode);
    // A blank shows that this buffer is as the reset left it.
    EXPECT_EQ(other[at], ' ') << int(c.Mode) << ": the other buffer was written";
    if (c.Switched) {
      EXPECT_TRUE(DisplayEnabled()) << int(c.Mode);
      EXPECT_EQ(Video.ModeControlRegister, Video.ModeControlValue | kVideoEnableBit);
    } else {
      // The signal was off before the run, so an unchanged register means that VideoOn was not
      // called.
      EXPECT_EQ(Video.ModeControlRegister, registerBefore) << int(c.Mode);
    }
  }
}

}  // namespace
