#include "platform/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/print_text.h"

namespace rm {

namespace {

// Without O_NONBLOCK a FIFO nobody reads would hang the program in open(); with it such
// a FIFO is simply not ready. Writes then block as usual.
int OpenForAppend(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

bool FilePrinter::Ready() {
  int fd = OpenForAppend(path_);
  if (fd < 0) return false;
  close(fd);
  return true;
}

PrintResult FilePrinter::Print(const std::string& /*title*/, const std::string& job) {
  const std::string text = PrintJobAsUtf8(job);
  FlushBeforeBlocking(display_);
  int fd = OpenForAppend(path_);
  if (fd < 0) return {false, std::strerror(errno)};
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int err = n < 0 ? errno : ENOSPC;
      close(fd);
      return {false, std::strerror(err)};
    }
    done += static_cast<size_t>(n);
  }
  // A full disk or a failing device may only tell at the flush or the close.
  if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    int err = errno;
    close(fd);
    return {false, std::strerror(err)};
  }
  if (close(fd) != 0) return {false, std::strerror(errno)};
  return {};
}

}  // namespace rm
