#pragma once
// WaterWheel: a decorative water wheel with a stick the player can knock. The wheel turns
// steadily after every frame's updates; every physics step the stick, while short of its
// upper margin, is pushed back toward it (a spring on its rigid body). A hard knock (the
// stick moving faster than 3 along z) puts the wheel in fast mode for a second: three times
// the speed and the big splash.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/ParticleEffect.h"

namespace game {

class WaterWheel : public engine::Component {
  HAYSTACK_COMPONENT(WaterWheel)

 public:
  engine::Handle<engine::GameObject> StickObj;
  engine::Handle<engine::GameObject> WheelObj;
  engine::Handle<engine::ParticleEffect> BigWater;
  float upperMargain = 0.0f;
  float lowerMargain = 0.0f;
  float stickMovingSpeed = 1.0f;
  float wheelMovingSpeed = 30.0f;
  bool isInFastMode = false;
  engine::Handle<engine::Rigidbody> stickRb;

  static constexpr float kNormalSpeed = 30.0f;
  static constexpr float kKnockSpeed = 3.0f;
  static constexpr float kFastFactor = 3.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("StickObj", &WaterWheel::StickObj);
    b.Field("WheelObj", &WaterWheel::WheelObj);
    b.Field("BigWater", &WaterWheel::BigWater);
    b.Field("upperMargain", &WaterWheel::upperMargain);
    b.Field("lowerMargain", &WaterWheel::lowerMargain);
    b.Field("stickMovingSpeed", &WaterWheel::stickMovingSpeed);
    b.Field("wheelMovingSpeed", &WaterWheel::wheelMovingSpeed);
    b.Field("isInFastMode", &WaterWheel::isInFastMode);
  }

  void OnStart() override;
  void OnStep() override;
  void OnLateFrame() override;

 private:
  engine::Routine FastMode();
};

}  // namespace game
