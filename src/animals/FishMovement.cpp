#include "animals/FishMovement.h"

#include "engine/Engine.h"

namespace game {

namespace {
constexpr float kArrived = 0.001f;
constexpr float kFadeSpeed = 0.5f;
}  // namespace

void FishMovement::OnStart() {
  startPos = transform().localPosition;
  orignalScale = transform().localScale;
  transform().localScale = engine::Vec3(0.0f);
  GetNewPos();
  started_ = true;
  if (appearOnStart_) Appear();
}

void FishMovement::GetNewPos() {
  targetPos = startPos + engine().random().InsideUnitSphere() * radius;
  moveSpeed = engine().random().Range(0.05f, 0.08f);
}

void FishMovement::OnFrame() {
  if (isDisappear) return;
  const engine::Vec3 at = transform().localPosition;
  const engine::Vec3 to = targetPos - at;
  const float distance = glm::length(to);
  if (distance <= kArrived) {
    GetNewPos();
    return;
  }
  const float step = moveSpeed * time().deltaTime;
  transform().localPosition = step >= distance ? targetPos : at + to / distance * step;
}

void FishMovement::Appear() {
  isDisappear = false;
  if (!started_) {
    appearOnStart_ = true;
    return;
  }
  StartCoroutine(AppearEffect(kFadeSpeed, &gameObject(), true));
}

void FishMovement::Disappear() {
  appearOnStart_ = false;
  StartCoroutine(AppearEffect(kFadeSpeed, &gameObject(), false));
  isDisappear = true;
}

engine::Routine FishMovement::AppearEffect(float speed, engine::Handle<engine::GameObject> object, bool appear) {
  const engine::Vec3 full = orignalScale;
  float t = 0.0f;
  while (t <= 1.0f && object) {
    const float k = appear ? t : 1.0f - t;
    object->transform().localScale = full * k;
    t += time().deltaTime * speed * 3.0f;
    co_await engine::WaitForEndOfFrame();
  }
  if (object) object->transform().localScale = appear ? full : engine::Vec3(0.0f);
}

}  // namespace game
