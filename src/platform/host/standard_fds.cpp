// Closed standard descriptors are filled with /dev/null, so that a program
// started with standard input closed reads the end of input at once instead
// of reading whatever file next takes descriptor 0.
#include "platform/host/standard_fds.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

void OpenMissingStandardFds() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open gives the lowest free descriptor, which is this one.
    int opened = open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}
