// The substitution editor on the headless console: the listing, the prompts,
// the replacement keys and what the table holds afterwards.
#include "graphics/substitution_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/conversion_state.hpp"
#include "graphics/graphics_fixture.hpp"
#include "graphics/graphics_scan.hpp"
#include "graphics/graphics_state.hpp"
#include "screen/console.hpp"

namespace {

// Drives the editor through typed keys on the headless console and checks the screen, the
// attributes and the replacement table. Each test prepares the state the editor expects, queues
// its keys, and only then runs the editor, which either returns on a 0, stops waiting for more
// input, or ends with a runtime error. Expected positions come from formulas of the tests' own, so
// a change to the listing's layout has to be made here as well.
const std::string kNumberPrompt = "Enter Number of IBM Character to Change (0 to Exit)...";
const std::string kKeyPrompt = "Press the Replacement Char Key ... ";

// What the review leaves for the editor: the whole screen as window, cleared,
// yellow on the background; an image using the codes, freshly scanned.
void PrepareEditor(const std::vector<int>& codes, int background = 0) {
  Dialog.InName = "pic.bin";
  for (int i = 0; i < kImageBytes; i += 2) {
    Dialog.Image[static_cast<std::size_t>(i)] = ' ';
    Dialog.Image[static_cast<std::size_t>(i) + 1] = 0x07;
  }
  // One cell for each code, from the top left, in the order given. Repeated or unsorted codes are
  // allowed, since the scan only marks which ones occur.
  for (std::size_t k = 0; k < codes.size(); ++k) {
    Dialog.Image[k * 2] = static_cast<std::uint8_t>(codes[k]);
  }
  SetWindow(1, 1, 80, 25);
  SetBackground(background);
  // The editor writes its title without setting a colour first, so the title takes this one.
  SetForeground(14);
  ClearWindow();
  // Comes after the image is filled, because the scan reads Dialog.Image and the editor lists only
  // what the marks say.
  ScanGraphicsChars();
}

// At most 128 codes fit: the last is then 255, and one more would no longer fit in a character
// byte.
std::vector<int> CodesFrom128(int count) {
  std::vector<int> codes;
  for (int i = 0; i < count; ++i) codes.push_back(128 + i);
  return codes;
}

// "ddd g sp.": the code in three places, a blank, its glyph, " sp.".
std::string EntryText(int code) {
  // Codes from 128 to 255 have three digits, so the text is 3 + 1 + 1 + 4 = 9 characters wide.
  return std::to_string(code) + " " + static_cast<char>(code) + " sp.";
}

// Screen position, with columns and rows counted from 1.
struct Pos {
  int Column;
  int Row;
};

// Where the n-th listed code (from 0) stands with every other row used, and
// with every row used.
Pos SpacedEntry(int n) {
  // Nine entries to a column: n = 10 is the second entry of the second column, at column 4 + 11 =
  // 15 and row 3 + 2 = 5.
  return {4 + 11 * (n / 9), 3 + 2 * (n % 9)};
}
Pos DenseEntry(int n) {
  // Nineteen entries to a column: n = 127 gives 127 / 19 = 6 and a remainder of 13, so column 70
  // and row 16.
  return {4 + 11 * (n / 19), 3 + n % 19};
}

void ExpectEntry(const GraphicsFixture& h, int code, Pos at, std::uint8_t background,
                 const char* name) {
  EXPECT_EQ(h.Text(at.Column, at.Row, 9), EntryText(code)) << name << ", code " << code << "\n"
                                                           << h.Screen();
  for (int i = 0; i < 9; ++i) {
    // The number, the blank and the glyph are yellow; " sp." is white from its leading blank on.
    std::uint8_t fg = i < 5 ? 0x0E : 0x0F;
    // The shift binds tighter than the or: background 1 with yellow gives 0x1E.
    EXPECT_EQ(h.Attr(at.Column + i, at.Row), background << 4 | fg)
        << name << ", code " << code << ", offset " << i;
  }
}

void ExpectHeader(const GraphicsFixture& h, int x, std::uint8_t background, const char* name) {
  EXPECT_EQ(h.Text(x + 1, 2, 8), "Now  New") << name << ", column at " << x;
  EXPECT_EQ(h.Attr(x + 1, 2), background << 4 | 0x0E) << name;
  // "Now" takes x + 1 to x + 3 and the white "  New" takes x + 4 to x + 8, so this cell and the
  // next one checked are the two ends of the white part.
  EXPECT_EQ(h.Attr(x + 4, 2), background << 4 | 0x0F) << name;
  EXPECT_EQ(h.Attr(x + 8, 2), background << 4 | 0x0F) << name;
}

TEST(EditSubstitutions, TitleHeaderEntriesAndPromptInTheConsoleBackground) {
  for (int background : {0, 1}) {
    GraphicsFixture h;
    // Out of order and with 130 twice, to show that the listing goes by code and not by place in
    // the image.
    PrepareEditor({205, 130, 176, 130}, background);
    for (std::uint8_t& entry : Graphics.Substitution.Entries) entry = '#';  // an earlier try
    h.TypeLine("0");
    ASSERT_EQ(h.Run(EditSubstitutions).How, Outcome::Kind::Returned);
    auto bg = static_cast<std::uint8_t>(background);

    std::string title = "IBM Graphics Characters in pic.bin";
    EXPECT_EQ(h.Text(18, 1, static_cast<int>(title.size())), title);
    EXPECT_EQ(h.Attr(18, 1), bg << 4 | 0x0E);
    ExpectHeader(h, 4, bg, "first column");
    // Ascending codes, each once, on every other row.
    ExpectEntry(h, 130, {4, 3}, bg, "first");
    ExpectEntry(h, 176, {4, 5}, bg, "second");
    ExpectEntry(h, 205, {4, 7}, bg, "third");
    // Rows 4, 6 and 8 are the gaps between and below the entries; row 9 is where a fourth entry
    // would stand.
    for (int row : {4, 6, 8, 9}) EXPECT_EQ(h.Text(1, row, 80), std::string(80, ' ')) << row;
    // The second column's header would start at 4 + 11 + 1 = 16, and three entries do not fill the
    // first column.
    EXPECT_EQ(h.Text(16, 2, 8), std::string(8, ' '));

    EXPECT_EQ(h.Text(5, 22, static_cast<int>(kNumberPrompt.size())), kNumberPrompt);
    EXPECT_EQ(h.Attr(5, 22), bg << 4 | 0x0E);
    // The '#' entries are gone although nothing was chosen: the editor blanks the table before it
    // asks.
    for (int code = 128; code <= 255; ++code) EXPECT_EQ(Graphics.Substitution[code], ' ') << code;
  }
}

TEST(EditSubstitutions, SpacedListingFillsColumnsOfNineAndHeadsTheNextOne) {
  struct Case {
    const char* Name;
    int Used;
  } kCases[] = {
      {"none", 0},      {"eight", 8},       {"nine", 9},       {"ten", 10},
      {"eighteen", 18}, {"fifty-four", 54}, {"sixty-two", 62},
  };
  for (const Case& c : kCases) {
    GraphicsFixture h;
    PrepareEditor(CodesFrom128(c.Used));
    h.TypeLine("0");
    ASSERT_EQ(h.Run(EditSubstitutions).How, Outcome::Kind::Returned) << c.Name;
    for (int n = 0; n < c.Used; ++n) ExpectEntry(h, 128 + n, SpacedEntry(n), 0, c.Name);
    // A full column brings the next column's header even when nothing follows.
    int headers = c.Used / 9 + 1;
    for (int k = 0; k < headers; ++k) ExpectHeader(h, 4 + 11 * k, 0, c.Name);
    // Behind a seventh column the next header would start at column 4 + 77 + 1 = 82, off the
    // screen, so there is nothing to look at.
    if (headers < 7) {
      EXPECT_EQ(h.Text(4 + 11 * headers + 1, 2, 8), std::string(8, ' ')) << c.Name;
    }
    // Nothing between the entries and the prompt.
    for (int row : {20, 21}) EXPECT_EQ(h.Row(row), std::string(80, ' ')) << c.Name;
    if (c.Used == 0) {
      for (int row = 3; row <= 19; ++row) EXPECT_EQ(h.Row(row), std::string(80, ' ')) << row;
    }
  }
}

TEST(EditSubstitutions, SixtyThreeOrMoreCodesUseEveryRowAndStayOnScreen) {
  struct Case {
    const char* Name;
    int Used;
  } kCases[] = {
      {"sixty-three", 63}, {"sixty-four", 64}, {"a hundred and fourteen", 114}, {"all", 128}};
  for (const Case& c : kCases) {
    GraphicsFixture h;
    PrepareEditor(CodesFrom128(c.Used));
    // 63 codes end at 128 + 63 - 1 = 190.
    int last = 128 + c.Used - 1;
    h.TypeLine(std::to_string(last));
    // No Enter follows, as the key prompt takes a single key; an Enter here would be read by the
    // next number prompt.
    h.Type("x");
    h.TypeLine("0");
    ASSERT_EQ(h.Run(EditSubstitutions).How, Outcome::Kind::Returned) << c.Name;
    // Leaves out the last code, whose field no longer reads "sp." after the choice.
    for (int n = 0; n < c.Used - 1; ++n) ExpectEntry(h, 128 + n, DenseEntry(n), 0, c.Name);
    // The last code's own "New" field shows its choice.
    Pos at = DenseEntry(c.Used - 1);
    EXPECT_EQ(h.Text(at.Column, at.Row, 9),
              std::to_string(last) + " " + static_cast<char>(last) + " x  ")
        << c.Name << "\n"
        << h.Screen();
    EXPECT_EQ(Graphics.Substitution[last], 'x') << c.Name;
    // 114 codes fill six columns exactly and bring a seventh header; all 128 need 128 / 19 + 1 = 7
    // as well, which is the most the screen can hold.
    int headers = c.Used / 19 + 1;
    for (int k = 0; k < headers; ++k) ExpectHeader(h, 4 + 11 * k, 0, c.Name);
    EXPECT_EQ(h.Text(5, 22, static_cast<int>(kNumberPrompt.size())), kNumberPrompt) << c.Name;
  }
}

// One step of a script. A Scan other than 0 wins and Text is then not typed.
struct Input {
  std::string Text;       // typed keys
  std::uint8_t Scan = 0;  // or a key without a character
};

struct Choice {
  int Code;
  std::uint8_t Char;
};

// Text has to be three characters wide, the width of "sp.", because it replaces exactly that many
// in the expected row.
struct Field {
  int Code;
  std::string Text;  // what its "New" field shows
};

TEST(EditSubstitutions, ChoicesReachTheTableAndTheNewFields) {
  struct Case {
    const char* Name;
    // Number answers end with "\r", while answers to the key prompt stand as single keys without
    // one.
    std::vector<Input> Script;
    std::vector<Choice> Table;  // every other entry stays a blank
    std::vector<Field> Fields;  // every other field stays "sp."
  } kCases[] = {
      {"one line answers two number prompts", {{"130 0\r"}, {"-"}}, {{130, '-'}}, {{130, "-  "}}},
      {"Enter at the key prompt changes nothing", {{"130\r"}, {"\r"}, {"0\r"}}, {}, {}},
      {"later choice stands, a blank shows sp.",
       {{"130\r"}, {"-"}, {"130\r"}, {" "}, {"176\r"}, {"a"}, {"176\r"}, {"b"}, {"0\r"}},
       {{176, 'b'}},
       {{176, "b  "}}},
      {"key codes 0 and 128-255 are passed over",
       {{"176\r"}, {std::string(1, '\0')}, {"\x80"}, {"\xff"}, {"z"}, {"0\r"}},
       {{176, 'z'}},
       {{176, "z  "}}},
      {"a key without a character gives its scan code",
       {{"205\r"}, {"", 72}, {"0\r"}},
       {{205, 'H'}},
       {{205, "H  "}}},
      {"a scan code above 127 is passed over",
       {{"205\r"}, {"", 133}, {"q"}, {"0\r"}},
       {{205, 'q'}},
       {{205, "q  "}}},
      {"numbers outside 128-255 are ignored",
       {{"-130 5 127 256 384 -128 $7F 300\r"}, {"176\r"}, {"k"}, {"0\r"}},
       {{176, 'k'}},
       {{176, "k  "}}},
      {"a hexadecimal number is a code", {{"$CD\r"}, {"="}, {"0\r"}}, {{205, '='}}, {{205, "=  "}}},
      {"control keys are replacements shown as glyphs",
       {{"130\r"}, {"\t"}, {"176\r"}, {"\x1b"}, {"0\r"}},
       {{130, '\t'}, {176, 0x1B}},
       {{130, "\t  "}, {176, "\x1b  "}}},
      {"a code not listed is stored without an echo",
       {{"200\r"}, {"u"}, {"0\r"}},
       {{200, 'u'}},
       {}},
  };
  // The listing: 130 at (4,3), 176 at (4,5), 205 at (4,7), "New" fields at column 10.
  struct Listed {
    int Code;
    // The entry's column 4 plus the 6 places of number, blank, glyph and blank before the field.
    Pos NewField;
  } kListed[] = {{130, {10, 3}}, {176, {10, 5}}, {205, {10, 7}}};

  // The listing as it stands with no choice made.
  std::vector<std::string> baseline;
  {
    GraphicsFixture h;
    PrepareEditor({130, 176, 205});
    h.TypeLine("0");
    ASSERT_EQ(h.Run(EditSubstitutions).How, Outcome::Kind::Returned);
    // Stops at row 21, since the prompts stand on rows 22 and 23 and are checked on their own.
    for (int row = 1; row <= 21; ++row) baseline.push_back(h.Row(row));
  }

  for (const Case& c : kCases) {
    GraphicsFixture h;
    PrepareEditor({130, 176, 205});
    for (const Input& in : c.Script) {
      if (in.Scan != 0) {
        // Reaches the editor as a 0, which it passes over, and then the scan code as a key of its
        // own: 72 is stored as 'H', while 133 is above 127 and is passed over too.
        h.Pc.PressExtended(in.Scan);
      } else {
        h.Type(in.Text);
      }
    }
    ASSERT_EQ(h.Run(EditSubstitutions).How, Outcome::Kind::Returned) << c.Name;
    // Keys left over would mean that the editor returned before the script was through, for
    // instance by taking a key as a number.
    EXPECT_TRUE(h.Pc.Keys.empty()) << c.Name;

    GraphicsTable<std::uint8_t> table;
    table.Entries.fill(' ');
    for (const Choice& choice : c.Table) table[choice.Code] = choice.Char;
    // Compares all 128 entries, so a choice stored under a wrong code fails as well.
    for (int code = 128; code <= 255; ++code) {
      EXPECT_EQ(Graphics.Substitution[code], table[code]) << c.Name << ", code " << code;
    }

    std::vector<std::string> expected = baseline;
    for (const Field& f : c.Fields) {
      for (const Listed& l : kListed) {
        if (l.Code != f.Code) continue;
        expected[static_cast<std::size_t>(l.NewField.Row - 1)].replace(
            static_cast<std::size_t>(l.NewField.Column - 1), 3, f.Text);
        // All three places must be white, including the blanks written behind a one-character
        // replacement to cover the rest of "sp.".
        for (int i = 0; i < 3; ++i) {
          EXPECT_EQ(h.Attr(l.NewField.Column + i, l.NewField.Row), 0x0F) << c.Name;
        }
      }
    }
    for (int row = 1; row <= 21; ++row) {
      EXPECT_EQ(h.Row(row), expected[static_cast<std::size_t>(row - 1)])
          << c.Name << ", row " << row;
    }
    // The key prompt is gone; the number prompt stands.
    EXPECT_EQ(h.Text(5, 23, 35), std::string(35, ' ')) << c.Name;
    EXPECT_EQ(h.Text(5, 22, static_cast<int>(kNumberPrompt.size())), kNumberPrompt) << c.Name;
  }
}

TEST(EditSubstitutions, KeyPromptWhileWaiting) {
  GraphicsFixture h;
  PrepareEditor({130});
  // Only the number is queued, so the editor gets as far as the key prompt and stops there for
  // want of a key.
  h.TypeLine("130");
  ASSERT_TRUE(h.Run(EditSubstitutions).Waiting());
  EXPECT_EQ(h.Text(5, 23, 35), kKeyPrompt);
  EXPECT_EQ(h.Attr(5, 23), 0x0E);
}

TEST(EditSubstitutions, NumberPromptIsRewrittenOnAClearedRow) {
  GraphicsFixture h;
  PrepareEditor({130});
  h.TypeLine("130");
  h.Type("-");
  // Below 128, so no key is asked for and the loop starts over with the number prompt.
  h.TypeLine("77");  // ignored: asked again
  ASSERT_TRUE(h.Run(EditSubstitutions).Waiting());
  // The prompt is 54 characters long, so the answer starts at column 5 + 54 = 59.
  int end = 5 + static_cast<int>(kNumberPrompt.size());
  EXPECT_EQ(h.Text(5, 22, static_cast<int>(kNumberPrompt.size())), kNumberPrompt);
  // Columns 59 to 80, 22 places, must be blank: nothing of the earlier answers may remain behind
  // the prompt.
  EXPECT_EQ(h.Text(end, 22, 80 - end + 1), std::string(static_cast<std::size_t>(81 - end), ' '));
  // The cursor waits right behind the prompt, where the next number is typed.
  EXPECT_EQ(CursorColumn(), end);
  EXPECT_EQ(CursorRow(), 22);
}

TEST(EditSubstitutions, MalformedNumberEndsWithError106) {
  // In "1 2x" the 1 is a proper number outside the range and is ignored; it is the second read, of
  // "2x", that ends the run.
  for (const char* line : {"13x", "abc", "1 2x", "$G"}) {
    // A new fixture for each line, because the error ends the run and nothing can be continued
    // from it.
    GraphicsFixture h;
    PrepareEditor({130});
    h.TypeLine(line);
    Outcome out = h.Run(EditSubstitutions);
    EXPECT_TRUE(out.Ended(106)) << line;
    EXPECT_NE(out.Report.find("Runtime error 106 at "), std::string::npos) << line << out.Report;
  }
}

}  // namespace
