#include "animals/FishMovement.h"

#include "engine/Engine.h"

namespace game {

namespace {
constexpr float kArrived = 0.001f;
constexpr float kFadeSpeed = 0.5f;
// Drift speeds (m/s), drawn anew for each target so a school never swims in step.
constexpr float kDriftMin = 0.05f;
constexpr float kDriftMax = 0.08f;
// The fade's rate multiplier: a fade at speed s takes 1 / (s × 3) seconds.
constexpr float kFadeRate = 3.0f;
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
  moveSpeed = engine().random().Range(kDriftMin, kDriftMax);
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
  fadingIn_ = true;
  fade_ = StartCoroutine(AppearEffect(kFadeSpeed, &gameObject(), true));
}

void FishMovement::OnEnable() {
  // A fade cut off by a switch off ends where it was going.
  if (!started_ || IsRunning(fade_) || fadedTo_ == fadingIn_) return;
  transform().localScale = fadingIn_ ? orignalScale : engine::Vec3(0.0f);
  fadedTo_ = fadingIn_;
}

void FishMovement::Disappear() {
  appearOnStart_ = false;
  fadingIn_ = false;
  fade_ = StartCoroutine(AppearEffect(kFadeSpeed, &gameObject(), false));
  isDisappear = true;
}

engine::Routine FishMovement::AppearEffect(float speed, engine::Handle<engine::GameObject> object, bool appear) {
  const engine::Vec3 full = orignalScale;
  float t = 0.0f;
  while (t <= 1.0f && object) {
    const float k = appear ? t : 1.0f - t;
    object->transform().localScale = full * k;
    t += time().deltaTime * speed * kFadeRate;
    co_await engine::WaitForEndOfFrame();
  }
  if (object) object->transform().localScale = appear ? full : engine::Vec3(0.0f);
  fadedTo_ = appear;
}

}  // namespace game
