// The option table: what each combination asks for, and the mistakes.
#include "cli/options.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

ParsedCommandLine Parse(const std::string& line) {
  std::vector<std::string> words = {"veltrane"};
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(ParseCommandLine, WhatEachCombinationAsksFor) {
  struct Case {
    const char* Line;
    bool BlackWhite, Clear, Home, Menu;
    std::optional<std::int16_t> Lines, Up;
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
      {"--up 0 --clear X.BIN", false, true, false, false, {}, 0, GraphicsChoice::Keep},
      {"--home X.BIN", false, false, true, false, {}, {}, GraphicsChoice::Keep},
      {"--home --menu --lines 20 X.BIN", false, false, true, true, 20, {}, GraphicsChoice::Keep},
      {"--bw X.BIN", true, false, false, false, {}, {}, GraphicsChoice::Keep},
      {"--bw --graphics blank X.BIN", true, false, false, false, {}, {}, GraphicsChoice::Blank},
      {"--bw --graphics ascii X.BIN", true, false, false, false, {}, {}, GraphicsChoice::Ascii},
      {"--bw --graphics table.txt X.BIN", true, false, false, false, {}, {}, GraphicsChoice::File},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = Parse(c.Line);
    ASSERT_TRUE(parsed.Run) << c.Line << ": " << parsed.Err;
    const ConversionChoice& choice = parsed.Run->Choice;
    EXPECT_EQ(choice.BlackWhite, c.BlackWhite) << c.Line;
    EXPECT_EQ(choice.ClearFirst, c.Clear) << c.Line;
    EXPECT_EQ(choice.HomeFirst, c.Home) << c.Line;
    EXPECT_EQ(choice.Menu, c.Menu) << c.Line;
    EXPECT_EQ(choice.Lines, c.Lines) << c.Line;
    EXPECT_EQ(choice.LinesUp, c.Up) << c.Line;
    EXPECT_EQ(parsed.Run->Graphics, c.Graphics) << c.Line;
    EXPECT_EQ(parsed.Run->Inputs, std::vector<std::string>{"X.BIN"}) << c.Line;
  }
}

TEST(ParseCommandLine, OutputsInputsAndTheSmallFlags) {
  ParsedCommandLine parsed = Parse("-o out/ --utf8 --sauce -q A.BIN art - B.BIN");
  ASSERT_TRUE(parsed.Run) << parsed.Err;
  EXPECT_EQ(parsed.Run->OutDir, "out/");
  EXPECT_FALSE(parsed.Run->ToStdout);
  EXPECT_TRUE(parsed.Run->Choice.Utf8);
  EXPECT_TRUE(parsed.Run->Choice.Sauce);
  EXPECT_TRUE(parsed.Run->Quiet);
  EXPECT_EQ(parsed.Run->Inputs, (std::vector<std::string>{"A.BIN", "art", "-", "B.BIN"}));

  parsed = Parse("-o - X.BIN");
  ASSERT_TRUE(parsed.Run) << parsed.Err;
  EXPECT_TRUE(parsed.Run->ToStdout);
  EXPECT_EQ(parsed.Run->OutDir, "");
  EXPECT_FALSE(parsed.Run->Choice.Utf8);
  EXPECT_FALSE(parsed.Run->Choice.Sauce);
  EXPECT_FALSE(parsed.Run->Quiet);
}

TEST(ParseCommandLine, ContradictionsAndUnknownOptionsNameTheOptionAndGiveUsage) {
  struct Case {
    const char* Line;
    const char* Message;
  } cases[] = {
      {"--colour --bw X.BIN", "veltrane: --colour excludes --bw\n"},
      {"--bw --clear X.BIN", "veltrane: --bw excludes --clear\n"},
      {"--bw --home X.BIN", "veltrane: --bw excludes --home\n"},
      {"--clear --home X.BIN", "veltrane: --clear excludes --home\n"},
      {"--menu X.BIN", "veltrane: --menu requires --home\n"},
      {"--clear --menu X.BIN", "veltrane: --menu requires --home\n"},
      {"--up 2 X.BIN", "veltrane: --up requires --clear\n"},
      {"--home --up 2 X.BIN", "veltrane: --up requires --clear\n"},
      {"--graphics ascii X.BIN", "veltrane: --graphics requires --bw\n"},
      {"--lines X.BIN", "veltrane: IMAGE is required\n"},
      {"--lines many X.BIN",
       "veltrane: --lines: \"many\" is not auto or a whole number from -32768 to 32767\n"},
      {"--lines 40000 X.BIN",
       "veltrane: --lines: \"40000\" is not auto or a whole number from -32768 to 32767\n"},
      {"--lines 2x X.BIN",
       "veltrane: --lines: \"2x\" is not auto or a whole number from -32768 to 32767\n"},
      {"--clear --up x X.BIN",
       "veltrane: --up: \"x\" is not a whole number from -32768 to 32767\n"},
      {"--frobnicate X.BIN", "veltrane: --frobnicate: unknown option\n"},
      {"-z X.BIN", "veltrane: -z: unknown option\n"},
      {"--clear", "veltrane: IMAGE is required\n"},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = Parse(c.Line);
    EXPECT_FALSE(parsed.Run) << c.Line;
    EXPECT_EQ(parsed.ExitCode, 2) << c.Line;
    EXPECT_EQ(parsed.Out, "") << c.Line;
    const std::string first = parsed.Err.substr(0, parsed.Err.find('\n') + 1);
    EXPECT_EQ(first, c.Message) << c.Line;
    EXPECT_NE(parsed.Err.find("usage: veltrane [options] IMAGE..."), std::string::npos) << c.Line;
  }
}

TEST(ParseCommandLine, HelpAndVersionGoToStandardOutput) {
  ParsedCommandLine help = Parse("--help");
  EXPECT_FALSE(help.Run);
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_EQ(help.Err, "");
  for (const char* option : {"--colour", "--bw", "--lines", "--clear", "--home", "--menu", "--up",
                             "--graphics", "-o", "--utf8", "--sauce", "-q", "--version"}) {
    EXPECT_NE(help.Out.find(option), std::string::npos) << option;
  }
  ParsedCommandLine version = Parse("--version");
  EXPECT_FALSE(version.Run);
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Out.rfind("veltrane ", 0), 0u) << version.Out;
}

}  // namespace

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
  EXPECT_TRUE(parsed.Run->Inputs.empty());

  parsed = Parse("--decode -o - A.COL");
  ASSERT_TRUE(parsed.Run) << parsed.Err;
  EXPECT_TRUE(parsed.Run->Decode);
  EXPECT_TRUE(parsed.Run->ToStdout);

  struct Case {
    const char* Line;
    const char* Message;
  } cases[] = {
      {"--bw --verify X.BIN", "veltrane: --bw excludes --verify\n"},
      {"--utf8 --verify X.BIN", "veltrane: --utf8 excludes --verify\n"},
      {"--verify-only A.COL", "veltrane: --verify-only requires --against\n"},
      {"--against A.BIN A.COL", "veltrane: --against requires --verify-only\n"},
      {"--verify-only A.COL --against A.BIN --clear", "veltrane: --clear excludes --verify-only\n"},
      {"--verify-only A.COL --against A.BIN X.BIN",
       "veltrane: --verify-only: takes its FILE and IMAGE, not X.BIN\n"},
      {"--decode --home A.COL", "veltrane: --home excludes --decode\n"},
      {"--decode --lines 3 A.COL", "veltrane: --lines excludes --decode\n"},
      {"--decode --verify A.COL", "veltrane: --verify excludes --decode\n"},
      {"--verify", "veltrane: IMAGE is required\n"},
  };
  for (const Case& c : cases) {
    parsed = Parse(c.Line);
    EXPECT_FALSE(parsed.Run) << c.Line;
    EXPECT_EQ(parsed.ExitCode, 2) << c.Line;
    EXPECT_EQ(parsed.Err.substr(0, parsed.Err.find('\n') + 1), c.Message) << c.Line;
  }
}
