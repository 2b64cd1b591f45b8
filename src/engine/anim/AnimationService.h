#pragma once
// AnimationService: the engine's animation facility. It holds the animation content by name
// (controllers, override sets, legacy clip sets) and, after every frame's per-frame calls,
// advances each enabled Animator and LegacyAnimation and delivers their animation events.
// The pose clips (PoseClip.h) are kept by clip name; an Animator's states play the ones their
// clips name. An event calls the named operation on every component of the animated object that
// registered one, as content binds it; an event nobody receives is reported once, naming the
// object's path and the operation.
//
//   auto& anim = engine.GetService<AnimationService>();
//   anim.LoadControllerJson(text, "walker.json");     // error message or nullopt
//   animator.controller = "Walker";                     // or an override set's name
//
// Problems that are not worth a crash (an unknown controller, an event without receiver, a
// trigger the controller lacks) go to the engine's diagnostics.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Service.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideSet.h"
#include "engine/anim/ClipEvents.h"
#include "engine/anim/ContentResult.h"
#include "engine/anim/LegacyClips.h"
#include "engine/anim/PoseClip.h"

namespace engine {

class Animator;
class Component;
class GameObject;
class LegacyAnimation;

class AnimationService final : public Service {
 public:
  using ControllerPtr = std::shared_ptr<const AnimatorController>;
  using PoseClipPtr = std::shared_ptr<const PoseClip>;
  struct LibraryProblem {
    std::string file;
    std::string message;  // "/json/path: what"
  };

  explicit AnimationService(Engine& engine) : Service(engine) {}

  // Content. A name already in use is replaced (and override sets built on it are rebuilt).
  void AddController(AnimatorController controller);
  void AddOverrideSet(AnimatorOverrideSet set);
  void AddLegacyClips(std::string name, LegacyClips clips);
  [[nodiscard]] std::optional<std::string> LoadControllerJson(std::string_view text,
                                                              std::string_view source);
  [[nodiscard]] std::optional<std::string> LoadOverrideSetJson(std::string_view text,
                                                               std::string_view source);
  // A clip file; its "models" must be templates the engine holds already, and every track
  // must find its limb in each of them.
  [[nodiscard]] std::optional<std::string> LoadPoseClipsJson(std::string_view text, std::string_view source);
  [[nodiscard]] std::optional<std::string> LoadLegacyClipsJson(std::string name,
                                                               std::string_view text,
                                                               std::string_view source);

  // A controller by name, or an override set applied to the controller it names.
  [[nodiscard]] ContentResult<ControllerPtr> FindController(std::string_view name);
  [[nodiscard]] const LegacyClips* FindLegacyClips(std::string_view name) const;
  // Null when no clip file defines one of that name.
  [[nodiscard]] PoseClipPtr FindPoseClip(std::string_view name) const;
  // Once everything is loaded: each controller state blending a clip no clip file defines.
  [[nodiscard]] std::vector<LibraryProblem> CheckBlendClips() const;

  // Calls the event's operation on each component of the object; false when none has it.
  bool Deliver(GameObject& object, const AnimationEventHit& hit);

  void Warn(std::string message);
  // Once per text: every copy of a template makes the same complaint.
  void WarnOnce(std::string message);

  // Called by the components as they are enabled and disabled.
  void Track(Animator& animator);
  void Untrack(Animator& animator);
  void Track(LegacyAnimation& animation);
  void Untrack(LegacyAnimation& animation);

  void AfterFrame(float deltaTime) override;

 private:
  std::map<std::string, ControllerPtr, std::less<>> controllers_;
  std::map<std::string, AnimatorOverrideSet, std::less<>> overrideSets_;
  std::map<std::string, ControllerPtr, std::less<>> appliedSets_;  // cache
  std::map<std::string, LegacyClips, std::less<>> legacyClips_;
  std::map<std::string, PoseClipPtr, std::less<>> poseClips_;
  std::vector<Handle<Animator>> animators_;
  std::vector<Handle<LegacyAnimation>> legacy_;
};

}  // namespace engine
