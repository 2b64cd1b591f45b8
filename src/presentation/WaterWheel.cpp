/*
 * Drives the wheel per frame and the stick per physics step; the two meet where a fast stick
 * starts FastMode, which changes the wheel speed for a second.
 */
#include "presentation/WaterWheel.h"

#include <cmath>

#include "engine/Engine.h"

namespace game {

void WaterWheel::OnStart() {
  if (engine::GameObject* stick = StickObj.Get()) {
    // The margin starts out relative to the stick's rest position: 0.5 with the stick at z 1
    // becomes 1.5, and the lower margin -1.5.
    upperMargain += stick->transform().localPosition.z;
    stickRb = stick->GetComponent<engine::Rigidbody>();
  }
  lowerMargain = -upperMargain;
  wheelMovingSpeed = kNormalSpeed;
}

void WaterWheel::OnLateFrame() {
  if (engine::GameObject* wheel = WheelObj.Get()) {
    wheel->transform().Rotate(-engine::kForward * (wheelMovingSpeed * time().deltaTime));
  }
}

void WaterWheel::OnStep() {
  engine::GameObject* stick = StickObj.Get();
  engine::Rigidbody* body = stickRb.Get();
  if (stick == nullptr || body == nullptr) return;
  if (stick->transform().localPosition.z < upperMargain) {
    body->AddVelocityChange(stick->transform().Forward() * (stickMovingSpeed * time().fixedDeltaTime));
  }
  if (!isInFastMode && std::abs(body->velocity.z) > kKnockSpeed) StartCoroutine(FastMode());
}

// `isInFastMode` bars a second start, so the speed goes 30, 90, 30 and is not tripled twice.
engine::Routine WaterWheel::FastMode() {
  isInFastMode = true;
  wheelMovingSpeed *= kFastFactor;
  if (engine::ParticleEffect* splash = BigWater.Get()) splash->Play();
  co_await engine::WaitForSeconds(1.0);
  wheelMovingSpeed /= kFastFactor;
  if (engine::ParticleEffect* splash = BigWater.Get()) splash->Stop();
  isInFastMode = false;
}

}  // namespace game
