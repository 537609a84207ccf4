#include "platform/append_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace rm {

AppendFile::~AppendFile() {
  if (fd_ >= 0) close(fd_);
}

bool AppendFile::Open(const std::string& path, int* err) {
  if (fd_ >= 0) close(fd_);
  fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd_ < 0) {
    if (err) *err = errno;
    return false;
  }
  // It stays non-blocking: a FIFO whose reader stalls must not stop the writer, which
  // is told the text did not go and may drop it.
  return true;
}

bool AppendFile::Append(const std::string& text) {
  if (fd_ < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // full (EAGAIN), or failed (ENOSPC, EIO, ...)
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace rm
