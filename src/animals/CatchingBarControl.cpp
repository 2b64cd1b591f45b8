/*
 * A timer drawn as a filling image: StartDeuction arms it, OnFrame advances it, and at 1 CatchFull
 * resets it and passes the catch to the chicken above it in the hierarchy.
 */
#include "animals/CatchingBarControl.h"

#include "animals/ChickenControl.h"
#include "engine/Engine.h"

namespace game {

namespace {

// CatchingSpeed is given in fifteenths of the bar a second.
constexpr float kSpeedScale = 15.0f;

}  // namespace

void CatchingBarControl::OnCreate() {
  // Worked out once, so changing CatchingSpeed later does not alter the filling.
  addingSpeed = CatchingSpeed / kSpeedScale;
  startRotation = transform().Rotation();
  ShowImages(false);
}

void CatchingBarControl::OnEnable() { currentCount = 0.0f; }

void CatchingBarControl::ShowImages(bool shown) {
  if (BarImage) BarImage->gameObject().SetActive(shown);
  if (BackImage) BackImage->gameObject().SetActive(shown);
}

void CatchingBarControl::StartDeuction() {
  ShowImages(true);
  currentCount = 0.0f;
  started = true;
}

void CatchingBarControl::StopDeuction() {
  ShowImages(false);
  currentCount = 0.0f;
  started = false;
}

void CatchingBarControl::OnFrame() {
  if (!started) return;
  currentCount += addingSpeed * time().deltaTime;
  if (BarImage) BarImage->fillAmount = currentCount;
  if (currentCount >= 1.0f) CatchFull();
}

// Done in the late frame, to undo any turning the chicken did during the frame.
void CatchingBarControl::OnLateFrame() { transform().SetRotation(startRotation); }

void CatchingBarControl::CatchFull() {
  StopDeuction();
  // The search starts at the bar's own object and the nearest chicken wins; with none, nothing is
  // caught.
  for (engine::Transform* t = &transform(); t != nullptr; t = t->Parent()) {
    if (auto* chicken = t->gameObject().GetComponent<ChickenControl>()) {
      chicken->CaughBySeaching();
      return;
    }
  }
}

}  // namespace game
