#pragma once
// Controllers shared by the animation tests, written as content so the tests also read as
// examples of the format.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine::testing {

// A walking character: Idle <-> Walk on triggers, Drop from any state on a trigger and back
// to Idle when its clip ends, Win reached by a bool. The walk cycle places an event at 0.25
// and the drop gesture one at its end.
inline constexpr std::string_view kWalker = R"({
  "name": "Walker",
  "defaultState": "Idle",
  "parameters": [
    {"name": "Walking", "type": "trigger"},
    {"name": "Idle", "type": "trigger"},
    {"name": "Drop", "type": "trigger"},
    {"name": "Won", "type": "bool"},
    {"name": "WalkingSpeed", "type": "float", "default": 1}
  ],
  "states": [
    {"name": "Idle", "length": 2, "loop": true},
    {"name": "Walk", "clip": "Walk_A", "length": 1, "loop": true, "speedParameter": "WalkingSpeed"},
    {"name": "Drop", "length": 0.5},
    {"name": "Win", "length": 1, "loop": true}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walking", "mode": "trigger"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Idle", "mode": "trigger"}]},
    {"from": "Drop", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Win", "fadeDuration": 0.2,
     "conditions": [{"parameter": "Won", "mode": "true"}]}
  ],
  "anyStateTransitions": [
    {"to": "Drop", "conditions": [{"parameter": "Drop", "mode": "trigger"}]}
  ],
  "events": [
    {"clip": "Walk_A", "time": 0.25, "operation": "Footstep"},
    {"state": "Drop", "time": 0.5, "operation": "DropDone"}
  ]
})";

inline std::shared_ptr<const AnimatorController> LoadController(std::string_view json) {
  auto result = AnimatorController::FromJson(json, "test.json");
  EXPECT_TRUE(result.IsOk()) << result.Error();
  if (!result.IsOk()) {
    return nullptr;
  }
  return std::make_shared<const AnimatorController>(std::move(result).TakeValue());
}

}  // namespace engine::testing
