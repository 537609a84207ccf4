/*
 * Blocks four signals for the calling thread on construction and puts back the mask found then on
 * destruction, so a nested hold leaves the outer one in force.
 */
#include "platform/held_signals.h"

#include <signal.h>

#include <cstring>
#include <initializer_list>

namespace rm {

static_assert(sizeof(sigset_t) <= 128, "the saved mask must fit");

HeldSignals::HeldSignals() {
  sigset_t held, old;
  sigemptyset(&held);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, sig);
  pthread_sigmask(SIG_BLOCK, &held, &old);
  std::memcpy(saved_, &old, sizeof old);
}

HeldSignals::~HeldSignals() {
  sigset_t old;
  std::memcpy(&old, saved_, sizeof old);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace rm
