// ThrestingChecker: sits on the turning stick of a threshing machine or pig-food mill and
// counts a full turn. Each marker volume (an object tagged "ThrestingTrigger") that enters
// the stick's trigger volume is noted once; when `totalTrigger` different markers have been
// passed, in whatever order, the turn is complete: the machine among the stick's parents
// (the pig-food mill with `isPigFoodMachine`, else the threshing machine) is told to
// produce, and counting starts again.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/Collider.h"

namespace game {

class ThrestingChecker : public engine::Component {
  HAYSTACK_COMPONENT(ThrestingChecker)

 public:
  std::vector<engine::Handle<engine::Collider>> triggers;
  int totalTrigger = 4;
  bool isPigFoodMachine = false;

  static constexpr const char* kMarkerTag = "ThrestingTrigger";

  template <class B>
  static void Reflect(B& b) {
    b.Field("triggers", &ThrestingChecker::triggers);
    b.Field("totalTrigger", &ThrestingChecker::totalTrigger);
    b.Field("isPigFoodMachine", &ThrestingChecker::isPigFoodMachine);
    b.Operation("ResetTriggers", &ThrestingChecker::ResetTriggers);
    b.Operation("OneCircleComplete", &ThrestingChecker::OneCircleComplete);
  }

  void OnTriggerEnter(engine::Collider& other) override;

  void ResetTriggers() { triggers.clear(); }
  // Notes one marker volume; the last missing one completes the turn.
  void CheckTrigger(engine::Collider& marker);
  void OneCircleComplete();
};

}  // namespace game
