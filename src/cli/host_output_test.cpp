// --format and --portable on the command line: what they ask for, the
// combinations refused in words, and the output names.
#include "cli/host_output.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/options.hpp"
#include "cli/parse_test_util.hpp"

namespace {

// Each row pairs a command line with the Format and Portable it must leave in the run's Choice.
// The framing options are there to show that the format accepts them; their own values are not
// checked here.
TEST(FormatOption, EachNameAndItsFraming) {
  const struct {
    const char* Line;
    HostFormat Format;
    bool Portable;
  } cases[] = {
      {"X.BIN", HostFormat::Ansi, false},
      {"--format ansi --home --menu X.BIN", HostFormat::Ansi, false},
      {"--format pipe --clear X.BIN", HostFormat::Pipe, false},
      {"--format pcboard X.BIN", HostFormat::PcBoard, false},
      {"--format wildcat --portable X.BIN", HostFormat::Wildcat, true},
      {"--format avatar --home --menu X.BIN", HostFormat::Avatar, false},
      {"--format avatar --clear --up 2 X.BIN", HostFormat::Avatar, false},
      {"--format ctrl-a -o text/ art/", HostFormat::CtrlA, false},
      {"--decode --format pcboard NEWS.PCB", HostFormat::PcBoard, false},
      {"--portable --clear X.BIN", HostFormat::Ansi, true},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.Line);
    // Parsed.Run is dereferenced below, so a refused line has to end the test here, with the
    // parser's own words in the failure. The rows after it are then not tried.
    ASSERT_TRUE(parsed.Run) << c.Line << ": " << parsed.Err;
    EXPECT_EQ(parsed.Run->Choice.Format, c.Format) << c.Line;
    EXPECT_EQ(parsed.Run->Choice.Portable, c.Portable) << c.Line;
  }
}

// A refused line must leave no Run, exit with kExitUsage and open its error text with exactly
// these words. Where several options stand together, the row fixes which one is named: --clear
// --up 3 with ctrl-a complains of --up, and --home --menu with wildcat complains of --home.
TEST(FormatOption, RefusalsSayWhy) {
  const struct {
    const char* Line;
    const char* First;
  } cases[] = {
      {"--format ascii X.BIN",
       "veltrane: --format: \"ascii\" is not ansi, pipe, pcboard, wildcat, avatar or ctrl-a\n"},
      {"--format pipe --home X.BIN",
       "veltrane: --home: pipe codes have no cursor positions (ansi and avatar have)\n"},
      {"--format ctrl-a --clear --up 3 X.BIN",
       "veltrane: --up: ctrl-a codes have no cursor positions (ansi and avatar have)\n"},
      {"--format wildcat --home --menu X.BIN",
       "veltrane: --home: wildcat codes have no cursor positions (ansi and avatar have)\n"},
      {"--format pcboard --bw X.BIN",
       "veltrane: --bw: --format pcboard writes colour codes for the host\n"},
      {"--format avatar --utf8 X.BIN",
       "veltrane: --utf8: --format avatar writes colour codes for the host\n"},
      {"--format pipe --sauce X.BIN",
       "veltrane: --sauce: --format pipe writes colour codes for the host\n"},
      {"--portable --bw X.BIN", "veltrane: --portable: --bw writes no colour codes\n"},
      {"--decode --portable X.COL", "veltrane: --portable: --decode writes no colour file\n"},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.Line);
    ASSERT_FALSE(parsed.Run) << c.Line;
    EXPECT_EQ(parsed.ExitCode, kExitUsage) << c.Line;
    // Only the first line is compared, its newline included, so more text may follow it. With no
    // newline at all, npos + 1 wraps to 0 and the empty string matches no row.
    EXPECT_EQ(parsed.Err.substr(0, parsed.Err.find('\n') + 1), c.First) << c.Line;
  }
}

// An empty outDir keeps the input's own directory, while "text" takes the place of "art".
TEST(FormatOption, OutputNamesTakeTheFamilysExtension) {
  EXPECT_EQ(HostOutPath("art/MENU.BIN", "", HostFormat::Pipe), "art/MENU.PIP");
  EXPECT_EQ(HostOutPath("art/MENU.BIN", "text", HostFormat::CtrlA), "text/MENU.ASC");
  EXPECT_EQ(HostOutPath("NEWS.BIN", "", HostFormat::Avatar), "NEWS.AVT");
  EXPECT_EQ(HostOutPath("NEWS.BIN", "", HostFormat::Wildcat), "NEWS.BBS");
  EXPECT_EQ(HostOutPath("NEWS.BIN", "", HostFormat::PcBoard), "NEWS.PCB");
  // The naming rule's: the name before its first dot, or the whole name.
  EXPECT_EQ(HostOutPath("d/a.b.c", "", HostFormat::Pipe), "d/a.PIP");
  EXPECT_EQ(HostOutPath("NONAME", "", HostFormat::Pipe), "NONAME.PIP");  // no dot: whole
}

}  // namespace
