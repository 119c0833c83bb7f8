// The output kind question and the output file's name.
#include "dialog/output_naming.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/conversion_state.hpp"
#include "dialog/harness/harness.hpp"
#include "dialog/image_intake.hpp"
#include "screen/console.hpp"
#include "testing/test_image.hpp"

namespace {

// Spelled out again because the stage keeps its texts private to its own source; the lines are 50
// and 54 characters long, the widths used in the checks below.
const std::string kColourLine = "   Press A  for ANSI Color    (ZK extensions .CBS)";
const std::string kPlainLine = "   Press B  for Black & White (ZK extensions .BBS) ...";

// The image named so is loaded, shown and confirmed, as the stage finds it.
void ConfirmedImage(Harness& h, const std::string& name) {
  h.WriteFile(name, TestImage('#', 0x1F).File());
  // The keys are queued before the run: AskScreenImage takes the name first and then the Y that
  // confirms the picture.
  h.TypeLine(name);
  h.Type("Y");
  bool confirmed = false;
  ASSERT_EQ(h.Run([&] { confirmed = AskScreenImage(); }).How, Outcome::Kind::Returned);
  ASSERT_TRUE(confirmed);
}

// The order of the steps decides the odd cases. The name is cut to 14 characters first, so
// ABCDEFGHIJKLMNOP.BIN loses its dot. Then a colon drops two characters: X.Y:Z becomes Y:Z. The
// base is what stands before the first dot, and without a dot it is empty, which gives .COL. The
// result is cut again: LONGNAME1234.COL has 16 characters and ends as LONGNAME1234.C.
TEST(DeriveOutName, BaseBeforeTheFirstDotWithoutDriveThenTheExtension) {
  struct Case {
    const char* InName;
    bool BlackWhite;
    const char* OutName;
  } kCases[] = {
      {"SCREEN.BIN", false, "SCREEN.COL"},
      {"SCREEN.BIN", true, "SCREEN.B&W"},
      {"screen.bin", false, "screen.COL"},
      {"A:SCREEN.BIN", false, "SCREEN.COL"},
      {"A:B.C", true, "B.B&W"},
      {"\\ART\\LOGO.SCR", false, "\\ART\\LOGO.COL"},
      {"B:\\ART\\X.SCR", false, "\\ART\\X.COL"},
      {"MY.PIC.BIN", false, "MY.COL"},
      {"SCREEN", false, ".COL"},
      {"A:SCREEN", true, ".B&W"},
      {"..\\LOGO.SCR", false, ".COL"},
      {"A:.BIN", false, ".COL"},
      {"ABCDEFGHIJ.K", false, "ABCDEFGHIJ.COL"},
      {"LONGNAME1234.X", false, "LONGNAME1234.C"},
      {"ABCDEFGHIJK.XY", true, "ABCDEFGHIJK.B&"},
      // An output-like input name comes back unchanged without a drive.
      {"SCREEN.COL", false, "SCREEN.COL"},
      {"SCREEN.B&W", true, "SCREEN.B&W"},
      {"A:SCREEN.COL", false, "SCREEN.COL"},
      // A colon anywhere drops the first two characters.
      {"AB:C.D", false, ":C.COL"},
      {"X.Y:Z", false, ".COL"},
      {"", true, ".B&W"},
      // Only the first 14 characters of a longer argument count.
      {"ABCDEFGHIJKLM.XYZ", false, "ABCDEFGHIJKLM."},
      {"ABCDEFGHIJKLMNOP.BIN", false, ".COL"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(DeriveOutName(c.InName, c.BlackWhite).View(), c.OutName)
        << c.InName << (c.BlackWhite ? " (B&W)" : " (colour)");
  }
}

TEST(AskOutputFormat, AsksOnTheBottomRowsWithTheCursorLeftAlone) {
  Harness h;
  ConfirmedImage(h, "SCREEN.BIN");
  // ConfirmedImage has used up its keys, so the question finds none and stays on the screen.
  ASSERT_TRUE(h.Run(AskOutputFormat).Waiting());
  EXPECT_EQ(h.Text(4, 24, 50), kColourLine);
  EXPECT_EQ(h.Text(4, 25, 54), kPlainLine);
  for (int column = 4; column < 4 + 50; ++column) EXPECT_EQ(h.Attr(column, 24), 0x0E) << column;
  for (int column = 4; column < 4 + 54; ++column) EXPECT_EQ(h.Attr(column, 25), 0x0E) << column;
  // The labels at column 70 come from the image stage; the longer line ends at column 57 and must
  // not touch them.
  EXPECT_EQ(h.Text(70, 24, 8), "Not your");
  EXPECT_EQ(h.Text(70, 25, 6), "Screen");
  // FastWriteAt writes without moving the cursor, which therefore stays where the confirmation
  // left it.
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 24);
}

// Keys before the valid letter, such as x, Y, N, Enter and a blank, must be passed over. The
// Escape case is split into two literals because \x1ba would be read as one hexadecimal number.
TEST(AskOutputFormat, AOrBInEitherCaseSetsTheKindAndTheName) {
  struct Case {
    const char* Keys;
    bool Extended;  // a key without a character first
    bool BlackWhite;
    const char* OutName;
  } kCases[] = {
      {"A", false, false, "SCREEN.COL"},
      {"a", false, false, "SCREEN.COL"},
      {"B", false, true, "SCREEN.B&W"},
      {"b", false, true, "SCREEN.B&W"},
      {"xYN\r B", true, true, "SCREEN.B&W"},
      {"1c\x1b"
       "a",
       true, false, "SCREEN.COL"},
  };
  for (const Case& c : kCases) {
    Harness h;
    ConfirmedImage(h, "SCREEN.BIN");
    // Starts from the opposite kind, so the check below passes only if the answer really sets the
    // flag.
    Dialog.BlackWhite = !c.BlackWhite;
    // The key arrives as 0 and then 30; KeyChoice rejects the 0 explicitly and 30 because it is
    // not among the allowed letters.
    if (c.Extended) h.Pc.PressExtended(30);  // the A key's scan code, not an A
    h.Type(c.Keys);
    // Starts from the other result for the same reason as BlackWhite.
    OutputChoice choice = OutputChoice::WouldOverwriteTheImage;
    ASSERT_EQ(h.Run([&] { choice = AskOutputFormat(); }).How, Outcome::Kind::Returned) << c.Keys;
    EXPECT_EQ(choice, OutputChoice::Chosen) << c.Keys;
    EXPECT_EQ(Dialog.BlackWhite, c.BlackWhite) << c.Keys;
    EXPECT_EQ(Dialog.OutName, c.OutName) << c.Keys;
    // Both lines erased with yellow-on-black blanks; the labels stay.
    EXPECT_EQ(h.Text(3, 24, 67), std::string(67, ' ')) << c.Keys;
    // 67 columns from column 3 reach column 69, right up to the labels.
    EXPECT_EQ(h.Text(3, 25, 67), std::string(67, ' ')) << c.Keys;
    for (int column = 4; column <= 53; ++column) ASSERT_EQ(h.Attr(column, 24), 0x0E) << column;
    for (int column = 4; column <= 57; ++column) ASSERT_EQ(h.Attr(column, 25), 0x0E) << column;
    // The erasing blanks are as long as the text, 50 columns from 4 to 53, so column 54 keeps its
    // earlier attribute.
    EXPECT_EQ(h.Attr(54, 24), 0x0F) << c.Keys;
    EXPECT_EQ(h.Text(70, 24, 8), "Not your") << c.Keys;
    EXPECT_EQ(h.Text(70, 25, 6), "Screen") << c.Keys;
    EXPECT_EQ(CursorColumn(), 3) << c.Keys;
    EXPECT_EQ(CursorRow(), 24) << c.Keys;
  }
}

// In the first two cases the derived name equals the image's name, apart from nothing but the
// answer's case. In the third the names differ and DosSameFile has to recognise the file behind
// them.
TEST(AskOutputFormat, RefusesAnOutputThatIsTheImageFileItself) {
  struct Case {
    const char* Label;
    const char* Image;
    const char* Link;  // a second name of the image file, or none
    const char* Kind;  // the refused answer
  } kCases[] = {
      {"the image is named like the colour output", "X.COL", nullptr, "A"},
      {"the image is named like the plain output", "x.B&W", nullptr, "b"},
      {"the output name is a link to the image", "PIC.BIN", "PIC.COL", "a"},
  };
  for (const Case& c : kCases) {
    Harness h;
    ConfirmedImage(h, c.Image);
    // A hard link gives one file two names, so PIC.COL and PIC.BIN share their content and
    // emptying one would empty the other.
    if (c.Link != nullptr) std::filesystem::create_hard_link(h.Dir() / c.Image, h.Dir() / c.Link);
    std::vector<std::uint8_t> before = h.ReadFile(c.Image);
    // Just the kind is typed; the run then stops in the refusal's WaitKey with its message still
    // showing.
    h.Type(c.Kind);
    ASSERT_TRUE(h.Run(AskOutputFormat).Waiting()) << c.Label;
    std::string refusal = "The Output would Overwrite the Binary File itself !!";
    std::string leadOn = "Press Any Key to Enter another Name .... ";
    EXPECT_EQ(h.Text(4, 24, static_cast<int>(refusal.size())), refusal) << c.Label << "\n"
                                                                        << h.Screen();
    EXPECT_EQ(h.Text(4, 25, static_cast<int>(leadOn.size())), leadOn) << c.Label;
    EXPECT_EQ(h.Attr(4, 24), 0x0E) << c.Label;
    EXPECT_EQ(h.Attr(4, 25), 0x0E) << c.Label;
    EXPECT_EQ(h.ReadFile(c.Image), before) << c.Label;
  }
}

TEST(AskOutputFormat, ARefusalEndsTheStageAtTheKeyAndLeavesTheNameToTheDialog) {
  Harness h;
  ConfirmedImage(h, "X.COL");
  h.Type("Aq");
  // ConfirmedImage has already read keys, so the count is taken as a difference.
  const int keysBefore = h.Pc.KeysRead;
  OutputChoice choice = OutputChoice::Chosen;
  ASSERT_EQ(h.Run([&] { choice = AskOutputFormat(); }).How, Outcome::Kind::Returned);
  EXPECT_EQ(choice, OutputChoice::WouldOverwriteTheImage);
  EXPECT_EQ(h.Pc.KeysRead, keysBefore + 2);  // the kind and the key after the refusal
  // The stage leaves its message standing; the clearing at the top of the conversion loop removes
  // it.
  EXPECT_EQ(h.Text(4, 24, 20), "The Output would Ove") << h.Screen();
}

// The refusal as the program runs it: the title screen, the image, the
// refused kind and its key, then the name prompt of a fresh conversion.
void ToTheRefusal(Harness& h, const std::string& image) {
  // The queue follows the program's order: a blank for the title screen, the image's name, Y to
  // confirm the picture, A for the refused colour output.
  h.WriteFile(image, TestImage('#', 0x1F).File());
  h.Type(" ");
  h.TypeLine(image);
  h.Type("YA");
  // A key without a character: both of its codes go, none reaches the name.
  h.Pc.PressExtended(59);
}

TEST(AskOutputFormat, AfterARefusalTheNamePromptComesBack) {
  {
    // A scope of its own ends this harness before the next one is built.
    Harness h;
    ToTheRefusal(h, "X.COL");
    // No second name is queued, so the run waits at the prompt that the refusal led back to.
    ASSERT_TRUE(h.RunProgram().Waiting());
    EXPECT_EQ(h.Text(1, 1, 51), "Drive: is Optional.  Press Return Only to Exit ....")
        << h.Screen();
    EXPECT_EQ(h.Text(4, 3, 43), "Enter Name of Binary File to Convert ===>> ");
    // The refusal's text is gone because the loop clears the full window before it asks again.
    EXPECT_EQ(h.Row(24), std::string(80, ' '));
    // The prompt's 43 characters start at column 4, so typing begins at column 47; a leftover scan
    // code would have moved the cursor on.
    EXPECT_EQ(CursorColumn(), 47);
    EXPECT_EQ(CursorRow(), 3);
  }
  // The same image again, now for the other kind.
  Harness again;
  ToTheRefusal(again, "X.COL");
  again.TypeLine("X.COL");
  // For B the derived name is X.B&W, a different file from X.COL, so the same image is accepted
  // now.
  again.Type("YB");
  ASSERT_TRUE(again.RunProgram().Waiting());
  EXPECT_EQ(Dialog.InName, "X.COL");
  EXPECT_TRUE(Dialog.BlackWhite);
  EXPECT_EQ(Dialog.OutName, "X.B&W");
  // Reaching this question shows that the loop went on to the framing options.
  EXPECT_EQ(again.Text(4, 24, 44), "Enter the Number of Active Text Lines ===>> ")
      << again.Screen();
  EXPECT_EQ(again.ReadFile("X.COL"), TestImage('#', 0x1F).File());
}

TEST(AskOutputFormat, AnEmptyNameAfterARefusalEndsTheProgram) {
  Harness h;
  ToTheRefusal(h, "X.COL");
  // The empty line makes AskScreenImage return false, and EndOnEmptyName ends the run with code 0.
  h.TypeLine("");
  Outcome out = h.RunProgram();
  EXPECT_TRUE(out.Ended(0)) << out.Report;
  EXPECT_EQ(h.ReadFile("X.COL"), TestImage('#', 0x1F).File());
}

}  // namespace
