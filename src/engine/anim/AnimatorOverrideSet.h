#pragma once
// AnimatorOverrideSet: a second look for a controller that keeps its states, parameters and
// transitions but plays other clips (a character on a skateboard uses the walking
// controller with skating clips). Apply() makes a new controller from a base one; swapping
// a runtime onto it keeps the parameter values and the current state.
//
//   { "name": "Skater", "controller": "Walker",
//     "clips": [ {"original": "Walk_A", "clip": "Skate_Push", "length": 1.2, "loop": true} ],
//     "events": [ {"clip": "Skate_Push", "time": 0.6, "operation": "PushStep"} ] }
//
// A replaced clip brings its own events: the base's events on the original clip are
// dropped, events placed on a state stay.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ContentResult.h"

namespace engine {

struct ClipOverrideDesc {
  std::string original;  // a clip of the base controller
  std::string clip;      // empty: keeps the original name
  float length = 1.0f;
  std::optional<bool> loop;  // unset: as in the base
};

struct AnimatorOverrideSetDesc {
  std::string name;
  std::string controller;  // base controller's name; empty: any
  std::vector<ClipOverrideDesc> clips;
  std::vector<AnimationEventDesc> events;
};

class AnimatorOverrideSet {
 public:
  [[nodiscard]] static ContentResult<AnimatorOverrideSet> Create(AnimatorOverrideSetDesc desc,
                                                                 std::string_view source = "");
  [[nodiscard]] static ContentResult<AnimatorOverrideSet> FromJson(std::string_view text,
                                                                   std::string_view source);
  [[nodiscard]] static ContentResult<AnimatorOverrideSet> FromJson(const nlohmann::json& json,
                                                                   std::string_view source);

  [[nodiscard]] const std::string& Name() const { return desc_.name; }
  [[nodiscard]] const std::string& BaseName() const { return desc_.controller; }
  [[nodiscard]] const AnimatorOverrideSetDesc& Desc() const { return desc_; }

  // The base with the clips replaced; fails (naming this set's paths) when the base lacks
  // an original clip, is not the named controller, or an event lies outside its clip.
  [[nodiscard]] ContentResult<AnimatorController> Apply(const AnimatorController& base) const;

 private:
  AnimatorOverrideSetDesc desc_;
  std::string source_;
};

}  // namespace engine
