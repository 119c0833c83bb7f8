// A full disk under the encoder: the program ends with the run-time error
// report, and the earlier file of the output's name stays as it was: no part
// of the new one takes its place. The
// limit is a real one (RLIMIT_FSIZE in a child process), not a stand-in sink.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "encoder/encoder_fixture.hpp"
#include "encoder/encoder_test_util.hpp"
#include "encoder/screen_encoder.hpp"

namespace {

using encoder_test::CapturedLines;
using encoder_test::CaptureOutput;
using encoder_test::Image;

constexpr rlim_t kFileLimit = 1000;

TEST(EncoderWriteFailure, FullDiskEndsWithTheReportKeepingTheEarlierFile) {
  struct Case {
    bool Positioned;
    const char* Report;
  } kCases[] = {
      {true, "Runtime error 101 at EncodeScreen.\r\n"},
      {false, "Runtime error 101 at WriteSavedLines.\r\n"},
  };
  for (const Case& c : kCases) {
    EncoderFixture h;
    Image image;
    for (int cell = 0; cell < 2000; ++cell)
      image.Put(cell, static_cast<std::uint8_t>('a' + cell % 26), cell % 3 == 0 ? 0x4E : 0x1F);
    image.Load();
    Dialog.ActiveLines = 25;
    Dialog.ClearFirst = c.Positioned;

    // What the whole file would hold.
    CaptureOutput();
    EncodeScreen();
    std::string whole;
    for (const std::string& line : CapturedLines()) whole += line + "\r\n";
    ASSERT_GT(whole.size(), kFileLimit);
    Encoder.Sink = WriteLineToOutFile;
    const std::vector<std::uint8_t> earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    h.WriteFile("FULL.COL", earlier);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit limit{kFileLimit, kFileLimit};
      int code = 1;
      if (setrlimit(RLIMIT_FSIZE, &limit) == 0 && std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR &&
          DosTextCreate("FULL.COL", Dialog.OutFile) == 0) {
        Outcome out = h.Run(EncodeScreen);
        if (out.How == Outcome::Kind::Ended && out.Report == c.Report) code = out.Code;
      }
      _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 101) << c.Report;

    EXPECT_EQ(h.ReadFile("FULL.COL"), earlier) << c.Report;
  }
}

}  // namespace
