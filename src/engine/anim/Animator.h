#pragma once
// Animator: the component that plays an animation controller on its object. Content names
// the controller (or an override set) by its library name; game code drives it through
// parameters and reads the current state. The AnimationService advances every enabled
// Animator once a frame, after the per-frame calls, and delivers its animation events to the
// object's components by operation name. See AnimatorRuntime.h for how states change.
//
//   animator->SetTrigger("Drop");
//   if (animator->IsInState("Holidng")) ...
//   animator->speed = aniSpeed;                 // playback speed, read every frame
//   animator->SetController(skateboardAOC);     // an override set keeps the parameters
//
// The playing states' pose clips move the limbs below `rig` (a child path; empty: this
// object), so content can put the animator on a character whose model is a child.
//
// Disabling the component (or its object) pauses it where it is; enabling resumes.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/PoseRig.h"

namespace engine {

class Animator final : public Component {
  HAYSTACK_COMPONENT(Animator)

 public:
  std::string controller;        // library name of a controller or override set
  float speed = 1.0f;            // playback speed; negative reads as 0
  bool useUnscaledTime = false;  // keeps playing while the game is paused
  std::string rig;               // child path of the model the pose clips move

  template <class B>
  static void Reflect(B& b) {
    b.Field("controller", &Animator::controller);
    b.Field("speed", &Animator::speed);
    b.Field("useUnscaledTime", &Animator::useUnscaledTime);
    b.Field("rig", &Animator::rig);
  }

  // Swaps to another controller or override set by library name; false (with a warning)
  // when the library has none of that name. Parameters and state carry over by name.
  bool SetController(std::string_view name);
  [[nodiscard]] bool HasController() const { return runtime_.Controller() != nullptr; }

  bool SetTrigger(std::string_view name) { return Runtime().SetTrigger(name); }
  bool ResetTrigger(std::string_view name) { return Runtime().ResetTrigger(name); }
  bool SetBool(std::string_view name, bool value) { return Runtime().SetBool(name, value); }
  bool SetFloat(std::string_view name, float value) { return Runtime().SetFloat(name, value); }
  bool SetInteger(std::string_view name, int value) { return Runtime().SetInteger(name, value); }
  [[nodiscard]] bool GetBool(std::string_view name) { return Runtime().GetBool(name); }
  [[nodiscard]] float GetFloat(std::string_view name) { return Runtime().GetFloat(name); }
  [[nodiscard]] int GetInteger(std::string_view name) { return Runtime().GetInteger(name); }
  [[nodiscard]] bool IsTriggerSet(std::string_view name) { return Runtime().IsTriggerSet(name); }

  bool Play(std::string_view state, float normalizedTime = 0.0f) {
    return Runtime().Play(state, normalizedTime);
  }
  bool CrossFade(std::string_view state, float seconds) {
    return Runtime().CrossFade(state, seconds);
  }

  [[nodiscard]] const std::string& CurrentStateName() { return Runtime().CurrentStateName(); }
  [[nodiscard]] bool IsInState(std::string_view name) { return Runtime().IsInState(name); }
  [[nodiscard]] double NormalizedTime() { return Runtime().NormalizedTime(); }
  [[nodiscard]] bool IsInTransition() { return Runtime().IsInTransition(); }
  [[nodiscard]] const std::string& NextStateName() { return Runtime().NextStateName(); }

  // Called by the AnimationService once a frame.
  void Advance(float deltaTime, std::vector<AnimationEventHit>& fired);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Resolves the content's controller on first use, so parameters set before the object
  // is first active are not lost.
  AnimatorRuntime& Runtime();
  void Resolve();
  void BindPose();

  AnimatorRuntime runtime_;
  PoseRig pose_;
  std::string resolved_;  // the controller name the runtime holds
  bool wired_ = false;
  bool poseBound_ = false;  // pose_ follows the runtime's controller
};

}  // namespace engine
