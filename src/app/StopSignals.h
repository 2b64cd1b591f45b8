// StopSignals: SIGTERM and SIGINT as requests to stop, seen between frames, so the game
// leaves its loop and closes the save like any other quit instead of dying mid-write.
// While it lives the two signals are blocked in the calling thread and every thread it
// starts; Caught() takes one that arrived. Create it before any thread is started.
//
//   app::StopSignals signals;
//   while (!signals.Caught()) RunOneFrame();
#pragma once

#include <signal.h>

namespace app {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked to stop (taken, so it is seen once), or 0.
  [[nodiscard]] int Caught();
  // The conventional exit code of a process stopped by the signal: 128 + its number.
  [[nodiscard]] static int ExitCode(int signal) { return 128 + signal; }

 private:
  sigset_t set_{};
  sigset_t previous_{};
};

}  // namespace app
