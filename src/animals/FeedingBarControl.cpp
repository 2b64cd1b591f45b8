/*
 * Keeps a two-state fill level: while green, OnFrame lowers it by the elapsed time and passes it
 * to SetBarValue, where the state flips. Feeding uses that same entry, so colour, fill and state
 * change together. A red bar stands still until a value above 0.8 arrives.
 */
#include "animals/FeedingBarControl.h"

#include <array>

#include "animals/FeedableChicken.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

constexpr std::array<engine::EnumEntry, 2> kStatus{{{"Red", 0}, {"Green", 1}}};

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::BarStauts>::Entries() { return kStatus; }

namespace game {

namespace {
// The drain per second is CatchingSpeed / 200: at the default 15 a full bar turns hungry in
// about 11 s.
constexpr float kDrainDivisor = 200.0f;
const engine::Vec4 kFedColour(0.0f, 1.0f, 0.0f, 1.0f);
const engine::Vec4 kHungryColour(1.0f, 0.0f, 0.0f, 1.0f);
}  // namespace

void FeedingBarControl::OnStart() {
  addingSpeed = CatchingSpeed / kDrainDivisor;
  startRotation = transform().Rotation();
  barStauts = BarStauts::Red;
}

void FeedingBarControl::OnFrame() {
  if (barStauts != BarStauts::Green) return;
  currentCount -= addingSpeed * time().deltaTime;
  SetBarValue(currentCount);
}

void FeedingBarControl::OnLateFrame() { transform().SetRotation(startRotation); }

void FeedingBarControl::SetBarValue(float value) {
  currentCount = value;
  if (BarImage) BarImage->fillAmount = value;
  // The gap between the limits stops flicker: at 0.5 a green bar stays green and a red one red.
  if (value > kFullAbove && barStauts == BarStauts::Red) {
    if (BarImage) BarImage->color = kFedColour;
    barStauts = BarStauts::Green;
  } else if (value < kHungryBelow && barStauts == BarStauts::Green) {
    if (BarImage) BarImage->color = kHungryColour;
    // Turned red before the chicken is told, so one drain reports hunger once.
    barStauts = BarStauts::Red;
    if (auto* chicken = gameObject().GetComponentInParent<FeedableChicken>()) chicken->StartHungry();
  }
}

}  // namespace game
