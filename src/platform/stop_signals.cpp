#include "platform/stop_signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rm {

namespace {

sigset_t StopSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

static_assert(sizeof(sigset_t) <= 128, "the saved mask fits its place");

StopSignals::StopSignals() {
  const sigset_t set = StopSet();
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &set, &old);
  std::memcpy(oldMask_, &old, sizeof old);
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

StopSignals::~StopSignals() {
  // A signal that came after the last Wait is the same request; it must not end the
  // program by its default action once the mask is back.
  if (fd_ >= 0) {
    signalfd_siginfo info;
    while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    }
    ::close(fd_);
  }
  sigset_t old;
  std::memcpy(&old, oldMask_, sizeof old);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

bool StopSignals::Wait(int ms) {
  if (fd_ < 0) {
    ::usleep(static_cast<useconds_t>(ms) * 1000u);
    return false;
  }
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, ms) <= 0) return false;
  signalfd_siginfo info;
  bool got = false;
  while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) got = true;
  return got;
}

}  // namespace rm
