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

void FeedingBarControl::OnStart() {
  addingSpeed = CatchingSpeed / 200.0f;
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
  if (value > kFullAbove && barStauts == BarStauts::Red) {
    if (BarImage) BarImage->color = engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f);
    barStauts = BarStauts::Green;
  } else if (value < kHungryBelow && barStauts == BarStauts::Green) {
    if (BarImage) BarImage->color = engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f);
    barStauts = BarStauts::Red;
    if (auto* chicken = gameObject().GetComponentInParent<FeedableChicken>()) chicken->StartHungry();
  }
}

}  // namespace game
