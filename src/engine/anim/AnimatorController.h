#pragma once
// Animator controllers: the content that says which states (clips) a character has, which
// parameters drive it and when it moves from one state to another. A controller is immutable
// once built and is shared by every AnimatorRuntime that plays it; the runtime holds the
// per-character part (current state, time, parameter values).
//
// Build one in code from an AnimatorControllerDesc with Build(), or from content with
// FromJson(). Both check every name and number and report the first problem with its path
// ("player.json: /transitions/2/to: no state named \"Runn\""). A content file looks like:
//
//   { "name": "Walker", "defaultState": "Idle",
//     "parameters": [ {"name": "Walk", "type": "trigger"},
//                     {"name": "WalkingSpeed", "type": "float", "default": 1} ],
//     "states": [ {"name": "Idle", "length": 2, "loop": true},
//                 {"name": "Walk", "clip": "Walk_A", "length": 0.8, "loop": true,
//                  "speedParameter": "WalkingSpeed"},
//                 {"name": "Drop", "length": 0.5},
//                 {"name": "Carry", "length": 0.8, "loop": true,
//                  "blend": {"parameter": "WalkingSpeed",
//                            "clips": [{"clip": "CarryIdle", "at": 0}, {"clip": "CarryWalk", "at": 1}]}} ],
//     "transitions": [ {"from": "Idle", "to": "Walk", "fadeDuration": 0.1,
//                       "conditions": [{"parameter": "Walk", "mode": "trigger"}]},
//                      {"from": "Drop", "to": "Idle", "exitTime": 1} ],
//     "anyStateTransitions": [ {"to": "Drop", "conditions": [...]} ],
//     "events": [ {"state": "Drop", "time": 0.25, "operation": "DropDone"} ] }
//
// A state's clip names its pose clip (PoseClip.h) when the library has one of that name; a
// state with a "blend" mixes the poses of its clips by a float parameter instead: between two
// entries' "at" values the two clips mix, outside them the nearest plays. Each clip plays on
// the state's time (its speed included) at its own length, so a state that does not loop
// should last as long as its clip.
//
// Condition modes: "trigger", "true", "false" (bool), "greater", "less" (float or int),
// "equals", "notEquals" (int), the last four with a "value".

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/ContentResult.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };
enum class AnimatorConditionMode { TriggerSet, IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

[[nodiscard]] std::string_view ToString(AnimatorParameterType type);

struct AnimatorParameterDesc {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultBool = false;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
};

struct PoseBlendEntry {
  std::string clip;
  float at = 0.0f;  // the parameter value where this clip plays alone
};

struct AnimatorStateDesc {
  std::string name;
  std::string clip;  // empty: the clip carries the state's name
  float length = 1.0f;
  bool loop = false;
  float speed = 1.0f;
  std::string speedParameter;  // optional float parameter multiplying the speed
  std::string blendParameter;  // with blend: the float parameter mixing its clips
  std::vector<PoseBlendEntry> blend;  // "at" increasing
};

struct AnimatorConditionDesc {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::TriggerSet;
  double value = 0.0;
};

struct AnimatorTransitionDesc {
  std::string from;  // ignored for any-state transitions
  std::string to;
  std::vector<AnimatorConditionDesc> conditions;
  std::optional<float> exitTime;  // fraction of the source clip
  float fadeDuration = 0.0f;      // seconds
  // Any-state transitions only: whether one may restart the state it leads to.
  bool canTransitionToSelf = false;
};

// Exactly one of state and clip names where the event lives; a clip event fires in every
// state that plays that clip.
struct AnimationEventDesc {
  std::string state;
  std::string clip;
  float time = 0.0f;  // seconds into the clip
  std::string operation;
};

struct AnimatorControllerDesc {
  std::string name;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorParameterDesc> parameters;
  std::vector<AnimatorStateDesc> states;
  std::vector<AnimatorTransitionDesc> transitions;
  std::vector<AnimatorTransitionDesc> anyStateTransitions;
  std::vector<AnimationEventDesc> events;
};

// The resolved form the runtime plays: names turned into indices, events sorted by time.
struct AnimatorCondition {
  int parameter = -1;
  AnimatorConditionMode mode = AnimatorConditionMode::TriggerSet;
  double value = 0.0;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.0f;
  float fadeDuration = 0.0f;
  bool canTransitionToSelf = false;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string operation;
};

struct AnimatorState {
  std::string name;
  std::string clip;
  float length = 1.0f;
  bool loop = false;
  float speed = 1.0f;
  int speedParameter = -1;
  int blendParameter = -1;
  std::vector<PoseBlendEntry> blend;   // empty: the pose is the clip's
  std::vector<AnimationEvent> events;  // sorted by time
  std::vector<int> transitions;        // indices into Transitions(), in content order
};

class AnimatorController {
 public:
  // source names the file (or code) in messages.
  [[nodiscard]] static ContentResult<AnimatorController> Build(AnimatorControllerDesc desc,
                                                               std::string_view source = "");
  [[nodiscard]] static ContentResult<AnimatorController> FromJson(std::string_view text,
                                                                  std::string_view source);
  [[nodiscard]] static ContentResult<AnimatorController> FromJson(const nlohmann::json& json,
                                                                  std::string_view source);

  [[nodiscard]] const std::string& Name() const { return desc_.name; }
  // The file (or code) it was built from, for messages.
  [[nodiscard]] const std::string& Source() const { return source_; }
  [[nodiscard]] const AnimatorControllerDesc& Desc() const { return desc_; }
  [[nodiscard]] const std::vector<AnimatorState>& States() const { return states_; }
  [[nodiscard]] const std::vector<AnimatorParameterDesc>& Parameters() const {
    return desc_.parameters;
  }
  [[nodiscard]] const std::vector<AnimatorTransition>& Transitions() const {
    return transitions_;
  }
  [[nodiscard]] const std::vector<int>& AnyStateTransitions() const { return anyState_; }
  [[nodiscard]] int DefaultState() const { return defaultState_; }

  // -1 when absent.
  [[nodiscard]] int FindState(std::string_view name) const;
  [[nodiscard]] int FindParameter(std::string_view name) const;
  // Whether a state plays the clip, alone or in its blend.
  [[nodiscard]] bool HasClip(std::string_view clip) const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

  void Resolve();  // throws ContentError

  AnimatorControllerDesc desc_;
  std::string source_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<int> anyState_;
  int defaultState_ = 0;
  NameIndex stateIndex_;
  NameIndex parameterIndex_;
};

}  // namespace engine
