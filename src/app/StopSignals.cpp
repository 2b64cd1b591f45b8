#include "app/StopSignals.h"

#include <pthread.h>

#include <ctime>

namespace app {

StopSignals::StopSignals() {
  sigemptyset(&set_);
  sigaddset(&set_, SIGTERM);
  sigaddset(&set_, SIGINT);
  pthread_sigmask(SIG_BLOCK, &set_, &previous_);
}

StopSignals::~StopSignals() {
  // One that arrived after the last look is taken too, so unblocking does not kill us now.
  while (Caught() != 0) {
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

int StopSignals::Caught() {
  const timespec now{0, 0};
  const int signal = sigtimedwait(&set_, nullptr, &now);
  return signal > 0 ? signal : 0;
}

}  // namespace app
