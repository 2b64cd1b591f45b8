#pragma once
// CreativeOverrider: for promotional footage, overrides the player's walking speed and
// carrying capacities one second after the scene starts, when `isActive`.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class CreativeOverrider : public engine::Component {
  HAYSTACK_COMPONENT(CreativeOverrider)

 public:
  bool isActive = false;
  int LightCapacity = 0;
  int HeavyCapacity = 0;
  int speed = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("isActive", &CreativeOverrider::isActive);
    b.Field("LightCapacity", &CreativeOverrider::LightCapacity);
    b.Field("HeavyCapacity", &CreativeOverrider::HeavyCapacity);
    b.Field("speed", &CreativeOverrider::speed);
  }

  void OnStart() override;

 private:
  engine::Routine Override();
};

}  // namespace game
