#pragma once
// BlendEffect: the sway of a tall carried stack, on the player's object (the carried stack
// enables it with `withBlendStackingEffect`). While the stack holds more than three items,
// every item above the bottom one drifts sideways toward its own target offset (each item's
// target a small random step from the one below, the bottom one's 0); when all have arrived,
// new targets are drawn. Only the items' local x changes.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "player/CollectedResources.h"

namespace game {

class BlendEffect : public engine::Component {
  HAYSTACK_COMPONENT(BlendEffect)

 public:
  float blendSpeed = 2.2f;
  float blendMaxDistance = 2.8f;
  float blendDuration = 0.5f;
  // The target x offsets, bottom item first.
  std::vector<float> noises;
  float lastX = 0.0f;
  engine::Handle<CollectedResources> collectedResources;
  std::vector<engine::Handle<engine::GameObject>> currentResources;

  // A stack must be taller than this to sway.
  static constexpr int kSwayAbove = 3;

  template <class B>
  static void Reflect(B& b) {
    b.Field("blendSpeed", &BlendEffect::blendSpeed);
    b.Field("blendMaxDistance", &BlendEffect::blendMaxDistance);
    b.Field("blendDuration", &BlendEffect::blendDuration);
    b.Field("noises", &BlendEffect::noises);
    b.Field("lastX", &BlendEffect::lastX);
    b.Field("collectedResources", &BlendEffect::collectedResources);
  }

  void OnStart() override;
  void OnFrame() override;

 private:
  void DrawTargets(std::size_t count);
};

}  // namespace game
