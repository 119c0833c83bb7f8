// Filling closed standard descriptors with /dev/null.
#include "platform/host/standard_fds.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDevNull(int fd) {
  struct stat got {};
  struct stat null {};
  // st_rdev is the device a node stands for, so two opens of /dev/null match; a closed fd fails
  // fstat and gives false.
  return fstat(fd, &got) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(got.st_mode) &&
         got.st_rdev == null.st_rdev;
}

TEST(OpenMissingStandardFds, FillsEachClosedOneAndLeavesOpenOnesAlone) {
  // Which of 0, 1, 2 to close for the run.
  const bool kClosed[][3] = {
      {true, false, false}, {false, true, false}, {true, true, true}, {false, false, false}};
  for (const auto& closed : kClosed) {
    int saved[3];
    // Copies numbered from 10 up cannot land on 0, 1 or 2, as a plain dup could if one were free.
    for (int fd = 0; fd <= 2; ++fd) saved[fd] = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    for (int fd = 0; fd <= 2; ++fd) {
      if (closed[fd]) close(fd);
    }
    OpenMissingStandardFds();
    bool wasNull[3];
    bool isOpen[3];
    // Results are only recorded here: gtest reports failures on standard output, which may be
    // /dev/null until the descriptors are restored.
    for (int fd = 0; fd <= 2; ++fd) {
      isOpen[fd] = fcntl(fd, F_GETFD) != -1;
      wasNull[fd] = IsDevNull(fd);
    }
    // The next file opened does not take a standard descriptor's number.
    int next = open("/dev/null", O_RDONLY);
    for (int fd = 0; fd <= 2; ++fd) {
      // dup2 does not carry over the copy's close-on-exec flag.
      dup2(saved[fd], fd);
      close(saved[fd]);
    }
    close(next);
    for (int fd = 0; fd <= 2; ++fd) {
      EXPECT_TRUE(isOpen[fd]) << "fd " << fd;
      if (closed[fd]) {
        EXPECT_TRUE(wasNull[fd]) << "fd " << fd;
      }
    }
    // Only the number matters, next being closed by now: with all three filled it is at least 3.
    EXPECT_GT(next, 2);
  }
}

TEST(OpenMissingStandardFds, OpenOnesKeepWhatTheyAre) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  int saved = fcntl(0, F_DUPFD_CLOEXEC, 10);
  // A pipe, unlike /dev/null, is a FIFO, so S_ISFIFO tells whether descriptor 0 was replaced.
  dup2(pipeFds[0], 0);
  OpenMissingStandardFds();
  struct stat got {};
  bool isPipe = fstat(0, &got) == 0 && S_ISFIFO(got.st_mode);
  dup2(saved, 0);
  close(saved);
  close(pipeFds[0]);
  close(pipeFds[1]);
  EXPECT_TRUE(isPipe);
}

}  // namespace
