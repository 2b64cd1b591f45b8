// Plays an input script against a running engine, one frame at a time: runs the commands that
// are due, holds the script while a wait, a waitUntil or an untimed walkTo is in progress,
// and steers the stick while the player walks somewhere. Problems are written with their line
// number and mark the run as failed; the run itself goes on so its dump still shows the state.
// A condition that names a field, member or component its object lacks is a broken script, not
// a state of play: the script stops at that line and the run ends there.
//
//   ScriptPlayer player(script, out, err);
//   for (...) { stick = player.BeforeFrame(engine, now); ...; engine.RunFrame(dt); }
//   player.Finish();
#pragma once

#include <optional>
#include <ostream>

#include "app/InputScript.h"
#include "engine/Engine.h"

namespace app {

class ScriptPlayer {
 public:
  ScriptPlayer(const InputScript& script, std::ostream& out, std::ostream& err);

  // Runs what is due at `now` (seconds since the run began) and returns this frame's stick.
  [[nodiscard]] engine::Vec2 BeforeFrame(engine::Engine& engine, double now);
  // Reports a command still in progress (a failure) and the ones that never came due.
  void Finish();

  [[nodiscard]] bool Failed() const { return failed_; }
  // Puts a frame's deflection on the device layer's stick, which every on-screen stick object
  // reads; a zero deflection lets go.
  static void ApplyStick(engine::Engine& engine, engine::Vec2 stick);
  // An "end" command ran, or the script stopped at a broken line: the run stops after this
  // frame's commands.
  [[nodiscard]] bool Ended() const { return ended_; }
  // How far the script's "clock" commands moved the calendar, in microseconds: a runner that
  // sets the clock each frame adds it.
  [[nodiscard]] engine::LocalClock::Micros ClockShift() const { return clockShift_; }

 private:
  // Runs one command; holding commands become current_.
  void Execute(engine::Engine& engine, const ScriptCommand& c, double now);
  // True when the held command is finished (or failed) at `now`.
  bool HeldDone(engine::Engine& engine, double now);
  // Steers toward the walk's target; false once the walk is over.
  bool Steer(engine::Engine& engine);
  void Problem(const ScriptCommand& c, const std::string& what);
  // A problem after which nothing more of the script can mean what it says.
  void Stop(const ScriptCommand& c, const std::string& what);

  const std::vector<ScriptCommand>& commands_;
  std::ostream& out_;
  std::ostream& err_;
  std::size_t next_ = 0;
  const ScriptCommand* current_ = nullptr;  // the holding command in progress
  double currentSince_ = 0.0;
  const ScriptCommand* walk_ = nullptr;     // the walk being steered, held or not
  engine::Vec2 stick_{0.0f};
  bool failed_ = false;
  bool ended_ = false;
  engine::LocalClock::Micros clockShift_ = 0;
};

}  // namespace app
