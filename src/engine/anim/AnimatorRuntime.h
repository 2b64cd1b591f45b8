#pragma once
// AnimatorRuntime: one character's playback of an AnimatorController. It holds the parameter
// values, the current state and its clip time, and an optional cross-fade into a next state.
// Game code sets parameters and asks for the current state; the owner calls Update(dt) once
// a frame and dispatches the animation events it returns.
//
// Rules the game relies on:
// - Update first takes any transition that is ready, then advances time. A transition with
//   an exit time fires at the exact moment the clip crosses it, and the rest of the update
//   is played in the new state, so events are neither lost nor doubled around a transition.
// - Any-state transitions are checked before the current state's own, each list in content
//   order; the first whose conditions hold wins. Taking a transition consumes the triggers
//   it tests; a trigger nothing consumes stays set until ResetTrigger.
// - An exit time below 1 on a looping state recurs every pass; any other exit time is a
//   single point which, once passed, keeps the transition ready.
// - During a cross-fade the current state is still the one being left (its name is what
//   CurrentStateName reports) and no transition is taken; both states play and both fire
//   their events. The fade runs at the playback speed, so speed 0 freezes it as well.
// - CrossFade and Play take effect at once. A CrossFade during a fade continues from the
//   state that was fading in.
// - Swapping the controller keeps parameter values whose name and type still exist and
//   keeps the current state (at the same fraction of its clip) when the new controller has
//   a state of that name; an unfinished fade is completed first.
// - Names that are not in the controller are refused with a warning, never a crash.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipEvents.h"

namespace engine {

class AnimatorRuntime {
 public:
  using WarningSink = std::function<void(const std::string&)>;

  AnimatorRuntime() = default;
  explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  [[nodiscard]] const std::shared_ptr<const AnimatorController>& Controller() const {
    return controller_;
  }

  // Setters return false (and warn) when the controller has no parameter of that name and
  // type.
  bool SetTrigger(std::string_view name);
  bool ResetTrigger(std::string_view name);
  bool SetBool(std::string_view name, bool value);
  bool SetFloat(std::string_view name, float value);
  bool SetInteger(std::string_view name, int value);
  [[nodiscard]] bool IsTriggerSet(std::string_view name) const;
  [[nodiscard]] bool GetBool(std::string_view name) const;
  [[nodiscard]] float GetFloat(std::string_view name) const;
  [[nodiscard]] int GetInteger(std::string_view name) const;

  // Jumps to a state at a fraction of its clip.
  bool Play(std::string_view state, float normalizedTime = 0.0f);
  // Fades into a state from its start over seconds of playback (0: at once).
  bool CrossFade(std::string_view state, float seconds);

  // Playback speed of the whole controller; negative or non-finite values read as 0.
  void SetSpeed(float speed);
  [[nodiscard]] float Speed() const { return speed_; }

  // Empty without a controller.
  [[nodiscard]] const std::string& CurrentStateName() const;
  [[nodiscard]] bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  // Clip time over clip length; past 1 a looping clip has wrapped (2.25: third pass).
  [[nodiscard]] double NormalizedTime() const;
  [[nodiscard]] bool IsInTransition() const { return fading_; }
  // The state being faded into; empty when not fading.
  [[nodiscard]] const std::string& NextStateName() const;
  // 0 at the start of a fade, 1 at its end; 0 when not fading.
  [[nodiscard]] float TransitionProgress() const;

  // Where playback stands, by index, for the pose rig: the current state and its clip time,
  // and while fading the state faded into, its clip time and the fade's progress (0 to 1).
  struct Playback {
    int state = -1;  // -1 without a controller
    double time = 0.0;
    int next = -1;  // -1 when not fading
    double nextTime = 0.0;
    float progress = 0.0f;
  };
  [[nodiscard]] Playback CurrentPlayback() const;
  // A parameter's number by its index in the controller (0 out of range).
  [[nodiscard]] float FloatAt(int parameter) const;

  // Advances dt seconds of frame time (scaled by the playback speed) and appends every
  // animation event passed, in the order they were passed.
  void Update(float dt, std::vector<AnimationEventHit>& fired);
  [[nodiscard]] std::vector<AnimationEventHit> Update(float dt);
  // As above, calling onEvent for each event after the whole update has run, so a handler
  // may safely set parameters, cross-fade or swap the controller.
  void Update(float dt, const std::function<void(const AnimationEventHit&)>& onEvent);

  void SetWarningSink(WarningSink sink) { warningSink_ = std::move(sink); }

 private:
  struct Playing {
    int state = -1;
    double time = 0.0;  // clip seconds since the state began, unbounded
    bool fresh = true;  // nothing played yet: events at time 0 are still ahead
  };
  struct ParameterValue {
    bool flag = false;  // trigger or bool
    float number = 0.0f;
    int integer = 0;
  };

  // Transitions are capped per update so content that bounces between states at zero cost
  // cannot hang a frame.
  static constexpr int kMaxTransitionsPerUpdate = 8;

  [[nodiscard]] int Parameter(std::string_view name, AnimatorParameterType type,
                              const char* action) const;
  [[nodiscard]] const AnimatorState& StateOf(const Playing& p) const;
  [[nodiscard]] double ClipRate(const Playing& p) const;
  [[nodiscard]] bool ConditionsHold(const AnimatorTransition& t) const;
  [[nodiscard]] bool IsReadyNow(const AnimatorTransition& t) const;
  [[nodiscard]] int ReadyTransition() const;
  struct ExitCrossing {
    int transition = -1;
    double step = 0.0;       // playback seconds until the crossing
    double clipTime = 0.0;   // where the clip crosses
  };
  // Earliest exit-time crossing ahead within maxStep of playback; transition -1 if none.
  [[nodiscard]] ExitCrossing NextExitCrossing(double maxStep) const;
  void Take(int transition);
  void Enter(int state, float fade);
  void AdvanceTo(Playing& p, double clipTime, std::vector<AnimationEventHit>& fired);
  void ResetParameters(const AnimatorController* previous,
                       const std::vector<ParameterValue>& previousValues);
  void Warn(const std::string& message) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParameterValue> parameters_;
  Playing current_;
  Playing next_;
  bool fading_ = false;
  float fadeDuration_ = 0.0f;
  double fadeElapsed_ = 0.0;
  float speed_ = 1.0f;
  WarningSink warningSink_;
};

}  // namespace engine
