// `haystack run`: plays a scene without a window at a fixed frame time, feeding it an input
// script, and writes the state dump. The same seed, content and script give the same dump:
// time advances by whole frames only and nothing reads the wall clock.
//
// Each frame: due script commands run (in the input phase, before the frame), the walkTo
// helper steers the stick, the deflection goes to the joystick service (which the on-screen
// Joystick objects read), the engine runs the frame, then --until is checked. Problems with
// script commands at run time (an object that is not there) are reported with their line
// number and make the run fail, but it goes on to the end so the dump still shows the state.
// Messages the engine reports (content mistakes that are not worth a crash) are written to
// `err` as they come, after the frame they came in, and the dump keeps them. Nothing is
// heard: every sound the game starts is recorded in the report with the time of its frame.
//
//   app::HeadlessRunner::Report report = app::HeadlessRunner::Run(options, RegisterTypes, out, err);
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunOptions.h"
#include "engine/Engine.h"

namespace app {

// Registers every component type content may use; the runner calls it on its new engine.
using TypeSetup = std::function<void(engine::Engine&)>;

class HeadlessRunner {
 public:
  struct Report {
    int exitCode = 0;
    long long frames = 0;
    double seconds = 0.0;     // simulated
    bool untilMet = false;
    nlohmann::json dump;      // the final state dump (also written to --dump)
    struct Sound {
      double seconds = 0.0;  // the simulated time of the frame that started it
      std::string clip;
    };
    std::vector<Sound> sounds;  // every sound started, in order
  };

  static Report Run(const RunOptions& options, const TypeSetup& setup, std::ostream& out, std::ostream& err);
};

}  // namespace app
