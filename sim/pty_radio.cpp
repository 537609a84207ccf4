/*
 * Moves bytes between the master side of a pseudo-terminal and the simulated radio, timed by one
 * monotonic clock. Open has to succeed before Serve, whose loop ends at once without a master.
 * Each round of Serve writes the reply bytes that are due, looks for the hang-up fault, then
 * sleeps until input arrives, the next reply byte falls due or 100 ms pass, and hands what it read
 * to the radio.
 */
#include "sim/pty_radio.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace rm::sim {

namespace {
uint64_t NowUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}
}  // namespace

PtyRadio::~PtyRadio() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

bool PtyRadio::Open() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    error_ = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  const char* name = ptsname(master_);
  if (!name) {
    error_ = std::string("ptsname: ") + std::strerror(errno);
    return false;
  }
  path_ = name;
  slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    error_ = path_ + ": " + std::strerror(errno);
    return false;
  }
  // Raw from the start: a cooked terminal would echo the PC's bytes back to it.
  termios t{};
  tcgetattr(slave_, &t);
  cfmakeraw(&t);
  tcsetattr(slave_, TCSANOW, &t);
  // Non-blocking, so that a write to a full terminal returns and Serve can go on checking stop.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

void PtyRadio::HangUp() {
  // As a cable pulled out: the device is gone for whoever has it open.
  close(slave_);
  // With -1 here the destructor does not close the descriptor a second time.
  slave_ = -1;
  close(master_);
  master_ = -1;
}

void PtyRadio::Serve(const std::atomic<bool>& stop) {
  while (!stop.load() && master_ >= 0) {
    uint64_t now = NowUs();
    uint8_t byte;
    uint64_t at;
    while (radio_.Peek(byte, at) && at <= now) {
      // A byte the terminal did not take is not popped, so it stays first in the queue.
      if (write(master_, &byte, 1) != 1) break;
      radio_.Pop();
    }
    if (radio_.hungUp) {
      HangUp();
      return;
    }
    uint64_t waitUs = 100000;
    // A byte due in 1500 us gives a wait of 1500 us, an overdue one 0.
    if (radio_.Peek(byte, at)) waitUs = at > now ? at - now : 0;
    if (waitUs > 100000) waitUs = 100000;
    timespec ts{static_cast<time_t>(waitUs / 1000000u), static_cast<long>(waitUs % 1000000u) * 1000L};
    pollfd p{master_, POLLIN, 0};
    // A signal cuts the wait short with -1, and the loop condition then sees stop.
    int r = ppoll(&p, 1, &ts, nullptr);
    if (r > 0 && (p.revents & POLLIN)) {
      uint8_t buf[256];
      ssize_t n = read(master_, buf, sizeof buf);
      const uint64_t t = NowUs();
      for (ssize_t i = 0; i < n; ++i) radio_.FromPc(buf[i], t);
    }
  }
}

}  // namespace rm::sim
