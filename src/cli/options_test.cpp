// The option table: what each combination asks for, and the mistakes.
#include "cli/options.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/parse_test_util.hpp"

namespace {

// Each row is a whole line with the complete set of choices it must give, so a row also pins what
// has to stay unset. The two orders of --clear and --up must give the same result, and --colour
// alone must look like no option at all.
TEST(ParseCommandLine, WhatEachCombinationAsksFor) {
  struct Case {
    const char* Line;
    bool BlackWhite, Clear, Home, Menu;
    // An empty optional means no number was chosen, which is also what "--lines auto" gives. The
    // numbers -3 and 99 must come through as typed, not clipped to a screen's height.
    std::optional<std::int16_t> Lines, Up;
    // The words blank and ascii have choices of their own, while table.txt ends up as File. Only
    // the kind is checked here, not the file's name.
    GraphicsChoice Graphics;
  } cases[] = {
      {"X.BIN", false, false, false, false, {}, {}, GraphicsChoice::Keep},
      {"--colour X.BIN", false, false, false, false, {}, {}, GraphicsChoice::Keep},
      {"--lines 20 X.BIN", false, false, false, false, 20, {}, GraphicsChoice::Keep},
      {"--lines auto X.BIN", false, false, false, false, {}, {}, GraphicsChoice::Keep},
      {"--lines=-3 X.BIN", false, false, false, false, -3, {}, GraphicsChoice::Keep},
      {"--lines 99 X.BIN", false, false, false, false, 99, {}, GraphicsChoice::Keep},
      {"--clear X.BIN", false, true, false, false, {}, {}, GraphicsChoice::Keep},
      {"--clear --up 3 X.BIN", false, true, false, false, {}, 3, GraphicsChoice::Keep},
      {"--up 24 --clear X.BIN", false, true, false, false, {}, 24, GraphicsChoice::Keep},
      {"--up 1 --clear X.BIN", false, true, false, false, {}, 1, GraphicsChoice::Keep},
      {"--home X.BIN", false, false, true, false, {}, {}, GraphicsChoice::Keep},
      {"--home --menu --lines 20 X.BIN", false, false, true, true, 20, {}, GraphicsChoice::Keep},
      {"--bw X.BIN", true, false, false, false, {}, {}, GraphicsChoice::Keep},
      {"--bw --graphics blank X.BIN", true, false, false, false, {}, {}, GraphicsChoice::Blank},
      {"--bw --graphics ascii X.BIN", true, false, false, false, {}, {}, GraphicsChoice::Ascii},
      {"--bw --graphics table.txt X.BIN", true, false, false, false, {}, {}, GraphicsChoice::File},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = Parse(c.Line);
    // This has to be an ASSERT, as the lines below dereference Run. A refused line ends the whole
    // test here, with its error text shown, and later rows are not tried.
    ASSERT_TRUE(parsed.Run) << c.Line << ": " << parsed.Err;
    const ConversionChoice& choice = parsed.Run->Choice;
    EXPECT_EQ(choice.BlackWhite, c.BlackWhite) << c.Line;
    EXPECT_EQ(choice.ClearFirst, c.Clear) << c.Line;
    EXPECT_EQ(choice.HomeFirst, c.Home) << c.Line;
    EXPECT_EQ(choice.Menu, c.Menu) << c.Line;
    // Comparing the optionals themselves checks presence as well as value, so a parse giving 0
    // would not pass for one that gives none.
    EXPECT_EQ(choice.Lines, c.Lines) << c.Line;
    EXPECT_EQ(choice.LinesUp, c.Up) << c.Line;
    EXPECT_EQ(parsed.Run->Graphics, c.Graphics) << c.Line;
    EXPECT_EQ(parsed.Run->Inputs, std::vector<std::string>{"X.BIN"}) << c.Line;
  }
}

// Without the option the encoding is left to be guessed. The value must match exactly: utf8 is
// taken, but "UTF-8" is refused and quoted back as typed.
TEST(ParseCommandLine, TheEncodingOfAnsiArt) {
  EXPECT_EQ(Parse("A.ANS").Run->Encoding, ArtEncoding::Guess);
  EXPECT_EQ(Parse("--encoding utf8 A.ANS").Run->Encoding, ArtEncoding::Utf8);
  EXPECT_EQ(Parse("--encoding=cp437 A.ANS").Run->Encoding, ArtEncoding::Cp437);
  const ParsedCommandLine wrong = Parse("--encoding UTF-8 A.ANS");
  EXPECT_FALSE(wrong.Run);
  EXPECT_EQ(wrong.ExitCode, kExitUsage);
  // A search, not a comparison, because the error text holds more than this message. Only the part
  // naming the option, the bad word and the accepted ones is pinned.
  EXPECT_NE(wrong.Err.find("--encoding: \"UTF-8\" is not cp437 or utf8"), std::string::npos)
      << wrong.Err;
}

TEST(ParseCommandLine, OutputsInputsAndTheSmallFlags) {
  ParsedCommandLine parsed = Parse("-o out/ --utf8 --sauce -q A.BIN art - B.BIN");
  ASSERT_TRUE(parsed.Run) << parsed.Err;
  // The directory is kept as typed, trailing slash included.
  EXPECT_EQ(parsed.Run->OutDir, "out/");
  EXPECT_FALSE(parsed.Run->ToStdout);
  EXPECT_TRUE(parsed.Run->Choice.Utf8);
  EXPECT_TRUE(parsed.Run->Choice.Sauce);
  EXPECT_TRUE(parsed.Run->Quiet);
  // Inputs keep the order of the line, and a bare "-" stays among them as an ordinary entry. The
  // same dash right after -o is that option's value instead, as the next parse shows.
  EXPECT_EQ(parsed.Run->Inputs, (std::vector<std::string>{"A.BIN", "art", "-", "B.BIN"}));

  parsed = Parse("-o - X.BIN");
  ASSERT_TRUE(parsed.Run) << parsed.Err;
  EXPECT_TRUE(parsed.Run->ToStdout);
  // The dash becomes the ToStdout flag and is not stored as a directory name. An empty OutDir is
  // what OutputPath reads as "beside the input", so a stored "-" would be taken for a real
  // directory.
  EXPECT_EQ(parsed.Run->OutDir, "");
  // The flags set by the first line must be back at their defaults, as each parse starts afresh.
  EXPECT_FALSE(parsed.Run->Choice.Utf8);
  EXPECT_FALSE(parsed.Run->Choice.Sauce);
  EXPECT_FALSE(parsed.Run->Quiet);
}

// What --up refuses, after the value.
#define UP_RANGE \
  "is not a number of rows from 1 to 24 (the rows of a 25-row screen above its last)\n"

// The option --lines takes the next word whatever it is, so "--lines X.BIN" fails over the value
// and not over a missing image. Its range is that of a 16-bit number, which is why 99 passes in
// the first test and 40000 fails here. The range of --up ends at 24, so 25 is the first number
// refused above it.
TEST(ParseCommandLine, ContradictionsAndUnknownOptionsNameTheOptionAndGiveUsage) {
  struct Case {
    const char* Line;
    const char* Message;
  } cases[] = {
      {"--colour --bw X.BIN", "veltrane: --colour and --bw do not go together\n"},
      {"--bw --clear X.BIN", "veltrane: --bw and --clear do not go together\n"},
      {"--bw --home X.BIN", "veltrane: --bw and --home do not go together\n"},
      {"--clear --home X.BIN", "veltrane: --clear and --home do not go together\n"},
      {"--menu X.BIN", "veltrane: --menu needs --home\n"},
      {"--clear --menu X.BIN", "veltrane: --menu needs --home\n"},
      {"--up 2 X.BIN", "veltrane: --up needs --clear\n"},
      {"--home --up 2 X.BIN", "veltrane: --up needs --clear\n"},
      {"--graphics ascii X.BIN", "veltrane: --graphics needs --bw\n"},
      {"--lines X.BIN",
       "veltrane: --lines: \"X.BIN\" is not auto or a whole number from -32768 to 32767\n"},
      {"--lines many X.BIN",
       "veltrane: --lines: \"many\" is not auto or a whole number from -32768 to 32767\n"},
      {"--lines 40000 X.BIN",
       "veltrane: --lines: \"40000\" is not auto or a whole number from -32768 to 32767\n"},
      {"--lines 2x X.BIN",
       "veltrane: --lines: \"2x\" is not auto or a whole number from -32768 to 32767\n"},
      // --up moves the cursor within a 25-row screen: what the escape's two
      // digits would cut (100 as 10) and what moves no row are refused.
      {"--clear --up x X.BIN", "veltrane: --up: \"x\" " UP_RANGE},
      {"--clear --up 0 X.BIN", "veltrane: --up: \"0\" " UP_RANGE},
      {"--clear --up 25 X.BIN", "veltrane: --up: \"25\" " UP_RANGE},
      {"--clear --up 100 X.BIN", "veltrane: --up: \"100\" " UP_RANGE},
      {"--clear --up 999 X.BIN", "veltrane: --up: \"999\" " UP_RANGE},
      {"--clear --up=-1 X.BIN", "veltrane: --up: \"-1\" " UP_RANGE},
      {"--clear --up=-32768 X.BIN", "veltrane: --up: \"-32768\" " UP_RANGE},
      {"--clear --up 40000 X.BIN", "veltrane: --up: \"40000\" " UP_RANGE},
      {"--frobnicate X.BIN", "veltrane: --frobnicate: unknown option\n"},
      {"-z X.BIN", "veltrane: -z: unknown option\n"},
      {"--clear", "veltrane: no IMAGE given\n"},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = Parse(c.Line);
    EXPECT_FALSE(parsed.Run) << c.Line;
    EXPECT_EQ(parsed.ExitCode, 2) << c.Line;
    // A mistake must put nothing in the text meant for standard output, where converted data may
    // be expected.
    EXPECT_EQ(parsed.Out, "") << c.Line;
    // The +1 keeps the newline, so the comparison also pins where the message ends. With no
    // newline in Err, npos + 1 wraps to 0, first becomes empty and the row fails.
    const std::string first = parsed.Err.substr(0, parsed.Err.find('\n') + 1);
    EXPECT_EQ(first, c.Message) << c.Line;
    // The usage is looked for separately, so its exact place and the wording after this line are
    // free to change.
    EXPECT_NE(parsed.Err.find("usage: veltrane [options] IMAGE..."), std::string::npos) << c.Line;
  }
}

// An empty word is no number of workers, whichever reading takes the line.
TEST(ParseCommandLine, AnEmptyJobsValueIsRefused) {
  // Both spellings must be reported under the one name -j, as the expected message shows.
  for (const char* option : {"-j", "--jobs"}) {
    // The arguments are written out so that the empty word is an element of its own, as a shell
    // passes "". The count of 4 includes the program name and that empty word.
    const char* argv[] = {"veltrane", option, "", "X.BIN"};
    // The first parse chooses its reading itself and the second goes straight to CLI11, so a
    // difference between the two would fail one of them. The braced list keeps both results alive
    // for the whole loop.
    for (const ParsedCommandLine& parsed :
         {ParseCommandLine(4, argv), ParseFullCommandLine(4, argv)}) {
      EXPECT_FALSE(parsed.Run) << option;
      EXPECT_EQ(parsed.ExitCode, 2) << option;
      // Cut before the newline this time, so the expected text ends without one.
      EXPECT_EQ(parsed.Err.substr(0, parsed.Err.find('\n')),
                "veltrane: -j: \"\" is not a whole number from 1 to 1024")
          << option;
    }
  }
}

// An empty Run does not by itself mean a mistake: help and version also leave it empty, but with
// exit code 0 and their text in Out. A caller has to look at the exit code to tell them apart.
TEST(ParseCommandLine, HelpAndVersionGoToStandardOutput) {
  ParsedCommandLine help = Parse("--help");
  EXPECT_FALSE(help.Run);
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_EQ(help.Err, "");
  for (const char* option : {"--colour", "--bw", "--lines", "--clear", "--home", "--menu", "--up",
                             "--graphics", "-o", "--utf8", "--sauce", "-q", "--version"}) {
    // Only the presence of each name is checked, so the order and wording of the help can change
    // without touching this test.
    EXPECT_NE(help.Out.find(option), std::string::npos) << option;
  }
  ParsedCommandLine version = Parse("--version");
  EXPECT_FALSE(version.Run);
  EXPECT_EQ(version.ExitCode, 0);
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // of the prefix. The version number after it is left open.
  EXPECT_EQ(version.Out.rfind("veltrane ", 0), 0u) << version.Out;
}

}  // namespace

// These modes change which options make sense. With --verify-only the two files go to fields of
// their own, and an extra image on the line is refused. The option --lines is accepted there while
// --clear is not, and --decode refuses both --lines and --home.
TEST(ParseCommandLine, VerifyDecodeAndPictures) {
  ParsedCommandLine parsed = Parse("--clear --verify --png A.BIN");
  ASSERT_TRUE(parsed.Run) << parsed.Err;
  EXPECT_TRUE(parsed.Run->Verify);
  EXPECT_TRUE(parsed.Run->Png);
  EXPECT_FALSE(parsed.Run->Decode);

  parsed = Parse("--lines 12 --verify-only A.COL --against A.BIN");
  ASSERT_TRUE(parsed.Run) << parsed.Err;
  EXPECT_EQ(parsed.Run->VerifyOnly, "A.COL");
  EXPECT_EQ(parsed.Run->Against, "A.BIN");
  // Neither file name may also be counted as an image to convert, and the parse must still succeed
  // without any IMAGE.
  EXPECT_TRUE(parsed.Run->Inputs.empty());

  // Decoding may write to standard output, as long as it makes no picture as well. The pair with
  // --png is refused in a later test.
  parsed = Parse("--decode -o - A.COL");
  ASSERT_TRUE(parsed.Run) << parsed.Err;
  EXPECT_TRUE(parsed.Run->Decode);
  EXPECT_TRUE(parsed.Run->ToStdout);

  struct Case {
    const char* Line;
    const char* Message;
  } cases[] = {
      {"--bw --verify X.BIN", "veltrane: --bw and --verify do not go together\n"},
      {"--utf8 --verify X.BIN", "veltrane: --utf8 and --verify do not go together\n"},
      {"--verify-only A.COL", "veltrane: --verify-only needs --against\n"},
      {"--against A.BIN A.COL", "veltrane: --against needs --verify-only\n"},
      {"--verify-only A.COL --against A.BIN --clear",
       "veltrane: --clear does nothing with --verify-only (it reads an existing colour file)\n"},
      {"--verify-only A.COL --against A.BIN X.BIN",
       "veltrane: --verify-only: takes its FILE and IMAGE, not X.BIN\n"},
      {"--decode --home A.COL",
       "veltrane: --home does nothing with --decode (it reads colour files)\n"},
      {"--decode --lines 3 A.COL",
       "veltrane: --lines does nothing with --decode (it reads colour files)\n"},
      {"--decode --verify A.COL", "veltrane: --verify and --decode do not go together\n"},
      {"--verify", "veltrane: no IMAGE given\n"},
  };
  for (const Case& c : cases) {
    parsed = Parse(c.Line);
    EXPECT_FALSE(parsed.Run) << c.Line;
    EXPECT_EQ(parsed.ExitCode, 2) << c.Line;
    EXPECT_EQ(parsed.Err.substr(0, parsed.Err.find('\n') + 1), c.Message) << c.Line;
  }
}

namespace {

// Options that would do nothing, or would share standard output, are refused.
TEST(ParseCommandLine, OptionsThatDoNothingTogetherAreRefusedByName) {
  // Messages are given without the program's name and are matched only as beginnings, so a row may
  // stop before the end of the full message. Where several options are out of place only the first
  // complaint is pinned: "--png --bw --graphics ascii" is refused over --bw.
  const struct {
    const char* Line;
    const char* Message;
  } kCases[] = {
      {"--png --bw X.BIN", "--bw does nothing with --png alone"},
      {"--png --utf8 X.BIN", "--utf8 does nothing with --png alone"},
      {"--png --clear X.BIN", "--clear does nothing with --png alone"},
      {"--png --sauce X.BIN", "--sauce does nothing with --png alone"},
      {"--png --bw --graphics ascii X.BIN", "--bw does nothing with --png alone"},
      {"--png --lines 20 X.BIN", "--lines does nothing with --png alone"},
      {"--verify-only A.COL --against A.BIN -o out",
       "-o does nothing with --verify-only without --png"},
      {"--verify-only A.COL --against A.BIN -o -", "-o - does nothing with --verify-only"},
      {"--force X.BIN", "--force does nothing without --png, --decode or --report"},
      {"--verify -o - X.BIN", "-o - and --verify do not go together"},
      {"--report site --bw X.BIN", "--bw and --report do not go together"},
      {"--report site --utf8 X.BIN", "--utf8 and --report do not go together"},
      {"--report site --decode X.COL", "--decode and --report do not go together"},
      {"--report site -o - X.BIN", "-o - and --report do not go together"},
      {"--report site -", "- and --report do not go together"},
      {"--verify -", "- and --verify do not go together"},
      {"--png -", "- and --png: the picture of standard input has no name"},
      {"--png --verify -o - X.BIN", "-o - and --verify do not go together"},
      {"--decode --png -o - X.COL", "-o - and --png with --decode do not go together"},
      {"--verify-only - --against -", "-: standard input can be read only once"},
      {"--bw --graphics - -", "-: standard input can be read only once"},
  };
  for (const auto& c : kCases) {
    ParsedCommandLine parsed = Parse(c.Line);
    EXPECT_FALSE(parsed.Run) << c.Line;
    EXPECT_EQ(parsed.ExitCode, 2) << c.Line;
    // The program's name is put in front, and position 0 makes the match a prefix test, so a
    // message further into the text does not count.
    EXPECT_EQ(parsed.Err.rfind(std::string("veltrane: ") + c.Message, 0), 0u)
        << c.Line << ": " << parsed.Err;
  }
  // An empty DIR, as a shell passes -o "".
  const char* const empty[] = {"veltrane", "-o", "", "X.BIN"};
  // Called with its own argument list so that the empty word reaches the parser as a separate
  // argument.
  ParsedCommandLine parsed = ParseCommandLine(4, empty);
  EXPECT_EQ(parsed.ExitCode, 2);
  EXPECT_EQ(parsed.Err.rfind("veltrane: -o: an empty name is no directory\n", 0), 0u) << parsed.Err;
  // Near neighbours of the refused lines, which must stay allowed. One picture may go to standard
  // output, even that of standard input, since it then needs no name. The option -o is accepted
  // with --verify-only once --png gives it something to place, and "-" is fine there when it is
  // read once.
  for (const char* fine : {"--png X.BIN", "--png -o - X.BIN", "--png -o - -", "--png --force X.BIN",
                           "--decode --force X.COL", "--clear --verify --png X.BIN",
                           "--verify-only A.COL --against A.BIN --png -o pics",
                           "--lines 23 --verify-only - --against A.BIN"}) {
    parsed = Parse(fine);
    EXPECT_TRUE(parsed.Run) << fine << ": " << parsed.Err;
  }
}

// The option library's own complaints never reach the user.
TEST(ParseCommandLine, EveryMistakeInTheProgramsOwnWords) {
  // A missing value is reported only when no word follows the option: "--lines" alone needs a
  // value, while "--lines X.BIN" complains about X.BIN. The value's form is part of the message.
  // With two unknown options the first one is named.
  const struct {
    const char* Line;
    const char* Message;
  } kCases[] = {
      {"--lines", "veltrane: --lines needs a value (N|auto)\n"},
      {"X.BIN -o", "veltrane: -o needs a value (DIR|-)\n"},
      {"--lines 3 --lines 4 X.BIN", "veltrane: --lines is given more than once\n"},
      {"-o a -o b X.BIN", "veltrane: -o is given more than once\n"},
      {"--bw=yes X.BIN", "veltrane: --bw takes no value\n"},
      {"--frobnicate --other X.BIN", "veltrane: --frobnicate: unknown option\n"},
      {"", "veltrane: no IMAGE given\n"},
  };
  for (const auto& c : kCases) {
    ParsedCommandLine parsed = Parse(c.Line);
    EXPECT_EQ(parsed.ExitCode, 2) << c.Line;
    EXPECT_EQ(parsed.Err.substr(0, parsed.Err.find('\n') + 1), c.Message) << c.Line;
  }
}

TEST(ParseCommandLine, HelpFitsEightyColumns) {
  const std::string help = Parse("--help").Out;
  std::istringstream lines(help);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // The newline is not counted, as getline drops it. The size is in bytes, which equals columns
    // only while the help is plain ASCII.
    EXPECT_LE(line.size(), 80u) << line;
  }
  // Without this an empty help text would pass, as the loop above would have nothing to check.
  EXPECT_GT(count, 20);
  // A wrapped description goes on under its own column.
  EXPECT_NE(help.find("\n                              "), std::string::npos) << help;
  // The list in the help test above does not include --force, so it is looked for here.
  EXPECT_NE(help.find("--force"), std::string::npos);
}

}  // namespace

namespace {

// Everything a parse gives, as text, so two parses can be compared whole.
std::string Described(const ParsedCommandLine& parsed) {
  // The comparison of the two readings sees only what is written here. A field added to the parse
  // result has to be added to this text too, or a difference in it would go unnoticed.
  std::string text = std::to_string(parsed.ExitCode) + "|" + parsed.Out + "|" + parsed.Err;
  // A refused line has no run to describe, so its exit code and its two texts are the whole of it.
  if (!parsed.Run) return text;
  const CommandLine& l = *parsed.Run;
  const ConversionChoice& c = l.Choice;
  // An empty optional becomes the word none, which keeps it apart from a real 0.
  auto number = [](const std::optional<std::int16_t>& n) {
    return n ? std::to_string(*n) : std::string("none");
  };
  text += "|bw" + std::to_string(c.BlackWhite) + " lines" + number(c.Lines) + " clear" +
          std::to_string(c.ClearFirst) + " home" + std::to_string(c.HomeFirst) + " menu" +
          std::to_string(c.Menu) + " up" + number(c.LinesUp) + " utf8" + std::to_string(c.Utf8) +
          " sauce" + std::to_string(c.Sauce) + " ice" +
          (c.Ice ? std::to_string(*c.Ice) : std::string("none")) + " graphics" +
          std::to_string(static_cast<int>(l.Graphics)) + l.GraphicsFile + " out" + l.OutDir +
          " stdout" + std::to_string(l.ToStdout) + " q" + std::to_string(l.Quiet) + " verify" +
          std::to_string(l.Verify) + l.VerifyOnly + l.Against + " decode" +
          std::to_string(l.Decode) + " png" + std::to_string(l.Png) + " force" +
          std::to_string(l.Force) + " from" + l.FilesFrom + " nul" +
          std::to_string(l.NulSeparated) + " j" + std::to_string(l.Jobs) + " encoding" +
          std::to_string(static_cast<int>(l.Encoding)) + " in";
  // The inputs come last because their number varies. Their order counts, so two readings that
  // list the same images differently do not match.
  for (const std::string& input : l.Inputs) text += " " + input;
  return text;
}

// The simple reading gives what CLI11 gives, mistakes and all, for every
// list it takes; the rest it leaves to CLI11.
TEST(ParseSimpleCommandLine, GivesWhatCli11GivesOrLeavesTheListToIt) {
  // Each entry holds the words after the program's name, already split, so an empty value or an
  // empty list can be written. A list with mistakes in it belongs here as well: taking a list
  // means answering for it, errors included, and not only for lists that succeed.
  const std::vector<std::vector<const char*>> taken = {
      {"--clear", "X.BIN"},
      {"--clear", "--up", "3", "WELCOME.BIN"},
      {"--home", "--menu", "--lines", "20", "MENU1.BIN", "MENU2.BIN"},
      {"--bw", "--graphics", "ascii", "-o", "plain/", "art/"},
      {"--bw", "--graphics", "table.txt", "a.bin"},
      {"--clear", "-"},
      {"--png", "-o", "-", "-"},
      {"--colour", "--sauce", "--ice", "A.BIN"},
      {"--color", "--blink", "A.BIN"},
      {"--color", "--bw", "A.BIN"},
      {"--utf8", "-q", "-j", "4", "dir"},
      {"--clear", "--verify", "--jobs", "8", "A.BIN"},
      {"--decode", "--force", "--png", "A.COL"},
      {"--encoding", "utf8", "--clear", "A.ANS"},
      {"--decode", "--encoding", "cp437", "A.ANS"},
      {"--clear", "--files-from", "list", "-0"},
      {"--clear", "--null", "--files-from", "-"},
      {"--quiet", "--lines", "auto", "A.BIN"},
      {"X.BIN"},
      {},
      // Mistakes both readings find after reading.
      {"--bw", "--clear", "A.BIN"},
      {"--menu", "A.BIN"},
      {"--up", "3", "A.BIN"},
      {"--lines", "x", "A.BIN"},
      {"--lines", "99999", "A.BIN"},
      {"-j", "0", "A.BIN"},
      {"-j", "many", "A.BIN"},
      {"-0", "A.BIN"},
      {"--utf8", "--verify", "A.BIN"},
      {"-o", "", "A.BIN"},
      {"--clear"},
      {"--clear", "-", "-"},
      {"--clear", "--files-from", "-", "-"},
      {"--decode", "--clear", "A.COL"},
      {"--force", "A.BIN"},
      {"--encoding", "latin1", "A.ANS"},
  };
  for (const auto& words : taken) {
    // Parsing starts at argv[1], so a program name has to fill the first place.
    std::vector<const char*> argv = {"veltrane"};
    argv.insert(argv.end(), words.begin(), words.end());
    const int argc = static_cast<int>(argv.size());
    // Built only for the failure messages, since a row has no line of its own to print.
    std::string shown;
    for (const char* word : words) shown += std::string(word) + " ";
    const std::optional<ParsedCommandLine> simple = ParseSimpleCommandLine(argc, argv.data());
    // Checked before the dereference below. A list the simple reading no longer takes stops the
    // test here, even if CLI11 would read it correctly.
    ASSERT_TRUE(simple.has_value()) << shown;
    EXPECT_EQ(Described(*simple), Described(ParseFullCommandLine(argc, argv.data()))) << shown;
  }
  // Having no result means "not my kind of list", not a mistake. Left alone are, among others, an
  // option given twice (-q and --quiet count as one), a value joined by "=", short options run
  // together and a value such as -3 that starts with a dash. A lone "-" is taken after -o in the
  // table above, but not after --graphics.
  const std::vector<std::vector<const char*>> left = {
      {"--help"},
      {"-q", "--quiet", "A.BIN"},
      {"--version"},
      {"--clear", "--clear", "A.BIN"},
      {"--lines=20", "A.BIN"},
      {"-o"},
      {"--up", "-3", "A.BIN"},
      {"--clear", "--", "-x.BIN"},
      {"--verify-only", "A.COL", "--against", "A.BIN"},
      {"-qj", "2", "A.BIN"},
      {"--nonsense"},
      {"--graphics", "-", "--bw", "A.BIN"},
  };
  for (const auto& words : left) {
    std::vector<const char*> argv = {"veltrane"};
    argv.insert(argv.end(), words.begin(), words.end());
    // Only the handing over is tested, not what CLI11 then makes of the list. The failure message
    // reads the first word, so each row here needs at least one.
    EXPECT_FALSE(ParseSimpleCommandLine(static_cast<int>(argv.size()), argv.data()).has_value())
        << words.front();
  }
}

}  // namespace
