/*
 * Keeps the flock as a list of handles and works from its size: the saved count, the catch lock,
 * the outlines and the laying all depend on it. OnStart fills the list before starting the laying
 * loop, which calls BornEgg. Handles can go dead when a chicken is destroyed elsewhere, so dead
 * entries are dropped before a chicken is picked or the outlines are set.
 */
#include "animals/ChickenField.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "animals/ChickenControl.h"
#include "animals/FeedLaying.h"
#include "animals/ProductShelf.h"
#include "animals/RoamLeg.h"
#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/present/Outline.h"

namespace game {

using engine::GameObject;
using engine::Handle;

namespace {

// Eggs per chicken per second, the laying rate a pen starts with.
constexpr float kLayingRate = 0.05f;
// Start-up chickens appear within this many metres of the appear point.
constexpr float kAppearSpread = 1.0f;

// Ends running sequences and pending Invoke calls, such as a delayed ShowBar, so that none acts on
// a hen being removed.
void StopChicken(GameObject& chicken) {
  if (auto* control = chicken.GetComponent<ChickenControl>()) {
    control->StopAllCoroutines();
    control->CancelInvoke();
  }
}

}  // namespace

void ChickenField::OnCreate() {
  if (isDoorAvailable) SetCatchChickenAvaviable();
}

void ChickenField::OnStart() {
  AddStartUpChicken();
  // These replace values loaded from content. OnEnable does not repeat the resets, which is how
  // laying progress survives a switch-off.
  eatingMarign = kLayingRate;
  eatingCount = 0.0f;
  isInProduction = false;
  laying_ = StartCoroutine(BornEggCoro());
}

void ChickenField::OnEnable() {
  // Switched off and on, the pen lays again with the progress it had; its flock stays.
  if (HasStarted()) KeepRunning(laying_, [this] { return BornEggCoro(); });
}

void ChickenField::AddStartUpChicken() {
  const std::string key = FlockKey();
  // 0 means either no entry or a saved flock of none; in both cases StartupChicken keeps its
  // content value, as it does when fakeNum is set.
  const int saved = engine().store().GetInt(key, 0);
  if (saved < 0 || saved > kMostChickens) {
    std::clog << "saved flock \"" << key << "\" of " << saved << " chickens is outside 0 to "
              << kMostChickens << "; the pen \"" << gameObject().name << "\" starts with " << StartupChicken << "\n";
  } else if (saved != 0 && !fakeNum) {
    StartupChicken = saved;
  }
  // Content is checked on load; a pen made in code still stays within the limit.
  StartupChicken = std::clamp(StartupChicken, 0, kMostChickens);
  if (ChikenObj) {
    engine::Random& random = engine().random();
    const engine::Vec3 base = chickenAppearPoint ? chickenAppearPoint->transform().localPosition : engine::Vec3(0.0f);
    for (int i = 0; i < StartupChicken; ++i) {
      GameObject& chicken = engine().Instantiate(*ChikenObj, &transform());
      const glm::vec2 offset = random.InsideUnitCircle() * kAppearSpread;
      chicken.transform().localPosition = base + engine::Vec3(offset.x, 0.0f, offset.y);
      FaceRandomly(chicken.transform(), random);
      if (auto* control = chicken.GetComponent<ChickenControl>()) control->SetupChicken(*this);
      Chickens.emplace_back(&chicken);
    }
  }
  if (FlockSize() <= 1) SetUncatchable();
  CheckOutline();
}

int ChickenField::FeedCount() const {
  if (!CornFeed) return 0;
  return static_cast<int>(std::count_if(CornFeed->firstInputs.begin(), CornFeed->firstInputs.end(),
                                        [](const Handle<GameObject>& h) { return static_cast<bool>(h); }));
}

// The loop works on pointers to this pen's own fields, so a restarted sequence picks up where the
// last one stopped.
engine::Routine ChickenField::BornEggCoro() {
  return FeedLayingLoop(*this, {&eatingMarign, &eatingCount, &isInProduction, [this] { return FeedCount(); },
                                [this] {
                                  DropDeadEntries();
                                  return FlockSize();
                                },
                                [this] { return isInSpeedUp; }, [this] { BornEgg(); }});
}

void ChickenField::BornEgg() {
  // Shelf, template and flock are checked before feed is taken, so a laying that cannot happen
  // costs no feed.
  FinishProduct* shelf = ShelfWithRoom(EggShelf, SecondEggShelf);
  if (shelf == nullptr || !EggObj) return;
  DropDeadEntries();
  if (Chickens.empty()) return;
  if (CornFeed) CornFeed->RemoveMat(1);
  const int pick = engine().random().Range(0, FlockSize());
  GameObject& egg = engine().Instantiate(*EggObj, &transform());
  egg.transform().SetPosition(Chickens[static_cast<std::size_t>(pick)]->transform().Position());
  shelf->ReceiveProduct(egg);
}

void ChickenField::AddChicken(GameObject& chicken) {
  DropDeadEntries();
  Chickens.emplace_back(&chicken);
  // One chicken at most leaves per call: with MaxChicken at 30, the 31st pushes out the front
  // entry, the longest in the list. A flock that started above the limit is not brought down to
  // it. The handle is copied first because erase shifts the elements.
  if (FlockSize() > MaxChicken) {
    Handle<GameObject> oldest = Chickens.front();
    Chickens.erase(Chickens.begin());
    StopChicken(*oldest);
    engine().Destroy(*oldest);
  }
  SaveCount();
  // Growing from one chicken to two lifts the lock for both, since the newcomer is already in the
  // list.
  if (isAllUncatchable && FlockSize() > 1) SetCatchable();
  CheckOutline();
}

void ChickenField::ChickenBeingCaught(GameObject& chicken) {
  // Full width is set here because the chicken leaves the list below, and CheckOutline handles
  // listed chickens only.
  if (auto* outline = chicken.GetComponent<engine::Outline>()) {
    outline->SetEnabled(true);
    outline->width = 1.0f;
  }
  auto it = std::find_if(Chickens.begin(), Chickens.end(),
                         [&](const Handle<GameObject>& h) { return h.Get() == &chicken; });
  if (it != Chickens.end()) {
    Chickens.erase(it);
    SaveCount();
  }
  DropDeadEntries();
  if (FlockSize() <= 1) SetUncatchable();
  CheckOutline();
}

void ChickenField::SetUncatchable() {
  for (const auto& chicken : Chickens)
    if (chicken)
      if (auto* control = chicken->GetComponent<ChickenControl>()) control->isUncatchable = true;
  isAllUncatchable = true;
}

void ChickenField::SetCatchable() {
  for (const auto& chicken : Chickens)
    if (chicken)
      if (auto* control = chicken->GetComponent<ChickenControl>()) control->isUncatchable = false;
  isAllUncatchable = false;
}

float ChickenField::OutlineShift(int n) {
  // From the thinnest outline (a full flock) up by the span as the flock shrinks to none;
  // computed in hundredths, as the widths have always been rounded.
  constexpr double kThinnestOutline = 0.3;
  constexpr double kOutlineSpan = 0.7;
  // Dividing by 1500 and multiplying by 100 amounts to dividing by 15. For n = 10: 5 / 15 * 0.7 +
  // 0.3 = 0.5333, which becomes 53.33, rounds to 53 and gives 0.53.
  const double raw =
      (static_cast<double>(kOutlineFlockLimit - n) / 1500.0 * kOutlineSpan * 100.0 + kThinnestOutline) * 100.0;
  // nearbyint rounds halves to even under the default rounding mode.
  return static_cast<float>(std::nearbyint(raw) * 0.01);
}

void ChickenField::CheckOutline() {
  DropDeadEntries();
  const int n = FlockSize();
  const float shift = n > kOutlineFlockLimit ? 0.0f : OutlineShift(n);
  for (const auto& chicken : Chickens) {
    auto* outline = chicken->GetComponent<engine::Outline>();
    if (outline == nullptr) continue;
    if (n > kOutlineFlockLimit) {
      if (outline->enabled()) outline->SetEnabled(false);
      continue;
    }
    if (!outline->enabled()) outline->SetEnabled(true);
    outline->width = shift;
  }
}

void ChickenField::SetCatchChickenAvaviable() {
  if (DoorWood) DoorWood->SetActive(false);
  if (PathWay) PathWay->SetActive(false);
  if (Door) Door->SetActive(true);
}

void ChickenField::StartRVSpeedUp() {
  // Starts do not add up: a repeated one is ignored and a single stop ends the boost. The laying
  // loop reads the flag through its callback, so it needs no restart.
  if (isInSpeedUp) return;
  isInSpeedUp = true;
  if (SpeedUpEffect) SpeedUpEffect->Play();
}

void ChickenField::StopRVSpeedUp() {
  if (!isInSpeedUp) return;
  isInSpeedUp = false;
  if (SpeedUpEffect) SpeedUpEffect->Stop();
}

void ChickenField::SaveCount() { engine().store().SetInt(FlockKey(), FlockSize()); }

// Without flockOfItsOwn the key depends on chickenType alone, and Black and Brown give the same
// one, so such pens share a count. Otherwise it is built from scene and object name, and renaming
// either leaves the old count unread.
std::string ChickenField::FlockKey() const {
  if (!flockOfItsOwn) return std::string(ChickenCountKey(chickenType));
  return saved::FieldKey(engine().scenes().ActiveSceneName(), gameObject().name, saved::kChickenCountSuffix);
}

void ChickenField::DropDeadEntries() {
  std::erase_if(Chickens, [](const Handle<GameObject>& h) { return !h; });
}

}  // namespace game
