#include "platform/linux_serial.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace rm {

SerialStatus SerialStatusFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return SerialStatus::NotFound;
    case EBUSY:
    case EWOULDBLOCK:
      return SerialStatus::Busy;
    case EACCES:
    case EPERM:
    case EROFS:
      return SerialStatus::NoPermission;
    case EISDIR:
    case ENOTTY:
    case ENOTDIR:
      return SerialStatus::NotSerial;
    default:
      return SerialStatus::Failed;
  }
}

SerialResult LinuxSerial::Open(const std::string& path) {
  if (fd_ >= 0 && path == path_) {
    DiscardInput();
    SetModemLines();
    return {};
  }
  Close();
  // Non-blocking: opening must not wait for carrier, and every wait below is a poll.
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    return {SerialStatusFromErrno(err), err};
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || !isatty(fd)) {
    ::close(fd);
    return {SerialStatus::NotSerial, ENOTTY};
  }
  // Another program of ours (or a well-behaved one) holds the lock: the port is in use.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    return {err == EWOULDBLOCK ? SerialStatus::Busy : SerialStatusFromErrno(err), err};
  }
  // No further opens of the device until we let it go (root is not kept out).
  ioctl(fd, TIOCEXCL);
  fd_ = fd;
  path_ = path;
  modemLines_ = true;
  SerialResult r = Configure();
  if (!r.ok()) {
    Close();
    return r;
  }
  DiscardInput();
  SetModemLines();
  return {};
}

SerialResult LinuxSerial::Configure() {
  termios t{};
  if (tcgetattr(fd_, &t) != 0) {
    int err = errno;
    return {SerialStatusFromErrno(err), err};
  }
  cfmakeraw(&t);
  cfsetispeed(&t, B4800);
  cfsetospeed(&t, B4800);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CRTSCTS | HUPCL);
  t.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (tcsetattr(fd_, TCSANOW, &t) != 0) {
    int err = errno;
    return {SerialStatusFromErrno(err), err};
  }
  // A USB adapter holds received bytes back for its latency timer (16 ms by default on
  // many) unless asked not to; drivers without the setting refuse, which is fine.
  serial_struct ss{};
  if (ioctl(fd_, TIOCGSERIAL, &ss) == 0 && !(ss.flags & ASYNC_LOW_LATENCY)) {
    ss.flags |= ASYNC_LOW_LATENCY;
    ioctl(fd_, TIOCSSERIAL, &ss);
  }
  return {};
}

void LinuxSerial::DiscardInput() {
  // Everything that is waiting: a buffered port may hold the rest of a garbled reply,
  // not just one byte.
  tcflush(fd_, TCIFLUSH);
  uint8_t scrap[256];
  while (::read(fd_, scrap, sizeof scrap) > 0) {
  }
}

void LinuxSerial::Close() {
  if (fd_ < 0) return;
  ioctl(fd_, TIOCNXCL);
  ::close(fd_);  // the flock goes with the descriptor
  fd_ = -1;
  path_.clear();
}

void LinuxSerial::SetModemLines() {
  if (fd_ < 0 || !modemLines_) return;
  int dtr = TIOCM_DTR;
  int rts = TIOCM_RTS;
  if (ioctl(fd_, TIOCMBIS, &dtr) != 0 || ioctl(fd_, TIOCMBIC, &rts) != 0) {
    // A pseudo-terminal has no modem lines; asking again would only fail again.
    if (errno == ENOTTY || errno == EINVAL) modemLines_ = false;
  }
}

SerialResult LinuxSerial::Lost(int err) {
  // The descriptor is useless now; the next Open starts afresh (and finds out whether the
  // device came back).
  Close();
  return {SerialStatus::Gone, err};
}

namespace {
bool DeviceGone(int err) { return err == EIO || err == ENXIO || err == ENODEV || err == EBADF; }
}  // namespace

SerialResult LinuxSerial::WriteByte(uint8_t byte, int timeoutMs) {
  int written = 0;
  return WriteBytes(&byte, 1, timeoutMs, written);
}

SerialResult LinuxSerial::WriteBytes(const uint8_t* bytes, int count, int timeoutMs, int& written) {
  written = 0;
  if (fd_ < 0) return {SerialStatus::Gone, EBADF};
  for (;;) {
    // One call for all of them: a write wakes the far end (and on a pseudo-terminal a
    // kernel worker), whatever its length.
    ssize_t n = ::write(fd_, bytes + written, static_cast<size_t>(count - written));
    if (n > 0) {
      written += static_cast<int>(n);
      if (written == count) return {};
      continue;
    }
    int err = errno;
    if (n < 0 && err == EINTR) continue;
    if (n < 0 && err != EAGAIN) return DeviceGone(err) ? Lost(err) : SerialResult{SerialStatus::Failed, err};
    FlushBeforeBlocking(display_);
    pollfd p{fd_, POLLOUT, 0};
    int r = ::poll(&p, 1, timeoutMs);
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) return {SerialStatus::Timeout, 0};
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return Lost(EIO);
  }
}

SerialResult LinuxSerial::ReadByte(uint8_t& byte, int timeoutMs) {
  if (fd_ < 0) return {SerialStatus::Gone, EBADF};
  bool hungUp = false;
  for (;;) {
    ssize_t n = ::read(fd_, &byte, 1);
    if (n == 1) return {};
    int err = errno;
    if (n < 0 && err == EINTR) continue;
    if (n < 0 && err != EAGAIN) return DeviceGone(err) ? Lost(err) : SerialResult{SerialStatus::Failed, err};
    // A hang-up with nothing left to read: the device or the far end of the pty is gone.
    if (hungUp) return Lost(EIO);
    FlushBeforeBlocking(display_);
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, timeoutMs);
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) return {SerialStatus::Timeout, 0};
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) hungUp = true;
  }
}

}  // namespace rm
