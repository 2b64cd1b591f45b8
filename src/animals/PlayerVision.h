// PlayerVision: the player's cone of sight in a vision pen. Every frame the first live vision
// target (VisionTargets, in order) inside the cone, or within touch range of the player, is
// the one seen: its chicken is found (ChickenControl::BeingFound). A chicken no longer seen,
// because the view left it or moved straight on to another, is told it is lost. Obstacles
// on vision_mask between the eye and a target hide it; the player's own colliders and what
// it carries never do.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace game {

class VisionTarget;

class PlayerVision : public engine::Component {
  HAYSTACK_COMPONENT(PlayerVision)

 public:
  float vision_angle = 30.0f;
  float vision_range = 10.0f;
  float vision_near_range = 5.0f;
  float vision_height_above = 1.0f;
  float vision_height_below = 10.0f;
  float touch_range = 1.0f;
  std::uint32_t vision_mask = 0xFFFFFFFFu;
  engine::Handle<engine::GameObject> eye;
  engine::Handle<engine::GameObject> vision_prefab;
  engine::Handle<engine::GameObject> vision;
  engine::Handle<VisionTarget> currentTarget;

  template <class B>
  static void Reflect(B& b) {
    b.Field("vision_angle", &PlayerVision::vision_angle);
    b.Field("vision_range", &PlayerVision::vision_range);
    b.Field("vision_near_range", &PlayerVision::vision_near_range);
    b.Field("vision_height_above", &PlayerVision::vision_height_above);
    b.Field("vision_height_below", &PlayerVision::vision_height_below);
    b.Field("touch_range", &PlayerVision::touch_range);
    b.Field("vision_mask", &PlayerVision::vision_mask);
    b.Field("eye", &PlayerVision::eye);
    b.Field("vision_prefab", &PlayerVision::vision_prefab);
    b.Field("vision", &PlayerVision::vision);
    b.Field("currentTarget", &PlayerVision::currentTarget);
  }

  void OnStart() override;
  void OnFrame() override;

  [[nodiscard]] VisionTarget* CanSeeAnyVisionTarget();
  [[nodiscard]] bool CanSeeVisionTarget(const VisionTarget* target);
  [[nodiscard]] bool CanSeeObject(const engine::GameObject& obj, float see_range, float see_angle);
  [[nodiscard]] bool CanTouchObject(const engine::GameObject& obj) const;
  [[nodiscard]] engine::Vec3 GetEye() const;
  void OnSeen(VisionTarget& target);

 private:
  // Whether the ray from the eye towards `obj` reaches it; hits on the player's own
  // colliders (its body, its carried items) are passed through.
  [[nodiscard]] bool ClearLine(const engine::GameObject& obj, const engine::Vec3& direction, float length);
  void Lose(VisionTarget* target);
};

}  // namespace game
