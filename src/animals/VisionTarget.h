// VisionTarget: marks an object the player's vision cone can find (a chicken of a vision
// pen). While switched on it stands in the scene's list of targets (VisionTargets), in the
// order targets were switched on; `visible` false hides it from the cone.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Service.h"

namespace game {

class VisionTarget : public engine::Component {
  HAYSTACK_COMPONENT(VisionTarget)

 public:
  bool visible = true;

  template <class B>
  static void Reflect(B& b) {
    b.Field("visible", &VisionTarget::visible);
  }

  void OnEnable() override;
  void OnDisable() override;
};

// The live targets, oldest first.
class VisionTargets final : public engine::Service {
 public:
  explicit VisionTargets(engine::Engine& engine) : engine::Service(engine) {}

  void Add(VisionTarget& target);
  void Remove(VisionTarget& target);
  // The live targets in order (entries of destroyed targets dropped).
  [[nodiscard]] const std::vector<engine::Handle<VisionTarget>>& Live();

 private:
  std::vector<engine::Handle<VisionTarget>> targets_;
};

}  // namespace game
