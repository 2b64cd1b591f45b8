#pragma once
// BiggerAndSmaller: the slow pulse of a floor marker. While enabled the object's scale swings
// between a little smaller and a little bigger than the scale it had when enabled, each way
// in 1 / effectSpeed seconds; disabling stops the pulse and puts that scale back.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {

class BiggerAndSmaller : public engine::Component {
  HAYSTACK_COMPONENT(BiggerAndSmaller)

 public:
  float effectSpeed = 2.0f;
  float targetScale = 1.05f;
  engine::Vec3 orignalScale{1.0f};
  engine::Vec3 bigScale{1.0f};
  engine::Vec3 smallScale{1.0f};

  template <class B>
  static void Reflect(B& b) {
    b.Field("effectSpeed", &BiggerAndSmaller::effectSpeed);
    b.Field("targetScale", &BiggerAndSmaller::targetScale);
    b.Field("orignalScale", &BiggerAndSmaller::orignalScale);
    b.Field("bigScale", &BiggerAndSmaller::bigScale);
    b.Field("smallScale", &BiggerAndSmaller::smallScale);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Pulse();

  engine::RoutineHandle pulse_;
};

}  // namespace game
