/*
 * Keeps the swarm list, turns flowers into honey and stores the number of bees. Start-up fills the
 * swarm before the honey loop begins. Bees then leave through BeeBeingCaught and return through
 * FlyIn, which starts the flight that calls AddBee, so FlyIn itself adds nothing. Entries are
 * handles that can go dead when a bee is destroyed, so most counts and picks prune the list first.
 * A swarm of one or none turns on the last-bee rule, and AddBee lifts it once there are two.
 */
#include "animals/BeeField.h"

#include <algorithm>
#include <iostream>

#include "animals/BeeControl.h"
#include "animals/FeedLaying.h"
#include "animals/LittleBeeField.h"
#include "animals/RoamLeg.h"
#include "base/SavedKeys.h"
#include "engine/Engine.h"

namespace game {

using engine::GameObject;
using engine::Handle;

namespace {

// Start-up bees appear within this many metres of the appear point.
constexpr float kSwarmAppearSpread = 2.0f;

// Ends the bee's sequences and pending timed calls, so none of them goes on while it is being
// destroyed.
void StopBee(GameObject& bee) {
  if (auto* control = bee.GetComponent<BeeControl>()) {
    control->StopAllCoroutines();
    control->CancelInvoke();
  }
}

}  // namespace

void BeeField::OnStart() {
  if (littleBeeField && littleBeeField->IsActiveAndEnabled()) {
    isDoorAvailable = true;
    SetCatchBeeAvaviable();
  }
  AddStartUpBee();
  eatingCount = 0.0f;
  isInProduction = false;
  laying_ = StartCoroutine(BornHoneyCoro());
}

void BeeField::OnEnable() {
  // Before the first start there is no loop to keep running: OnStart begins it once the swarm is
  // built.
  if (HasStarted()) KeepRunning(laying_, [this] { return BornHoneyCoro(); });
}

void BeeField::AddStartUpBee() {
  const std::string key = saved::Numbered(saved::kBeeCount, fieldIndex);
  const int stored = engine().store().GetInt(key, 0);
  // A stored 0 reads the same as nothing stored, so StartupBee stands. A number out of range is
  // logged and ignored, and fakeNum ignores a valid one as well. With 7 stored and a StartupBee of
  // 4, seven bees appear.
  if (stored < 0 || stored > kMostChickens) {
    std::clog << "saved swarm \"" << key << "\" of " << stored << " bees is outside 0 to " << kMostChickens
              << "; the bee field \"" << gameObject().name << "\" starts with " << StartupBee << "\n";
  } else if (stored != 0 && !fakeNum) {
    StartupBee = stored;
  }
  StartupBee = std::clamp(StartupBee, 0, kMostChickens);
  if (BeeObj) {
    engine::Random& random = engine().random();
    const engine::Vec3 base = BeeAppearPoint ? BeeAppearPoint->transform().localPosition : engine::Vec3(0.0f);
    for (int i = 0; i < StartupBee; ++i) {
      GameObject& bee = engine().Instantiate(*BeeObj, &transform());
      const glm::vec2 offset = random.InsideUnitCircle() * kSwarmAppearSpread;
      // The flat offset goes to x and z, so the bees all start at the appear point's height.
      bee.transform().localPosition = base + engine::Vec3(offset.x, 0.0f, offset.y);
      FaceRandomly(bee.transform(), random);
      if (auto* control = bee.GetComponent<BeeControl>(); control != nullptr && WalkableArea)
        control->SetupBee(*this, *WalkableArea);
      Bees.emplace_back(&bee);
    }
  }
  GuardLastBee();
}

int BeeField::FeedCount() const {
  if (!FlowerFeed) return 0;
  return static_cast<int>(std::count_if(FlowerFeed->firstInputs.begin(), FlowerFeed->firstInputs.end(),
                                        [](const Handle<GameObject>& h) { return static_cast<bool>(h); }));
}

engine::Routine BeeField::BornHoneyCoro() {
  return FeedLayingLoop(*this, {&eatingMarign, &eatingCount, &isInProduction, [this] { return FeedCount(); },
                                [this] {
                                  // Prunes first, so destroyed bees do not speed up the honey.
                                  DropDeadEntries();
                                  return SwarmSize();
                                },
                                [this] { return isInSpeedUp; }, [this] { BornHoney(); }});
}

void BeeField::BornHoney() {
  // Checked before a flower is taken, so a full shelf costs no feed.
  if (!HoneyShelf || HoneyShelf->IsFull() || !HoneyObj) return;
  if (FlowerFeed) FlowerFeed->RemoveMat(1);
  GameObject& honey = engine().Instantiate(*HoneyObj, &transform());
  honey.transform().localPosition = BeeAppearPoint ? BeeAppearPoint->transform().localPosition : engine::Vec3(0.0f);
  HoneyShelf->ReceiveProduct(honey);
}

void BeeField::AddBee(GameObject& bee) {
  // Without this, dead entries could push a living bee out of a full swarm, or leave a dead handle
  // at the front to be dereferenced below.
  DropDeadEntries();
  Bees.emplace_back(&bee);
  // New bees go to the back, so the front is the oldest. With MaxBee 15, a 16th bee removes one
  // and leaves 15.
  if (SwarmSize() > MaxBee) {
    Handle<GameObject> oldest = Bees.front();
    Bees.erase(Bees.begin());
    StopBee(*oldest);
    engine().Destroy(*oldest);
  }
  SaveCount();
  if (isAllUncatchable && SwarmSize() > 1) SetCatchable();
}

void BeeField::FlyIn(GameObject& bee) {
  auto* control = bee.GetComponent<BeeControl>();
  if (control == nullptr) return;
  if (!WalkableArea) {
    engine().Destroy(bee);
    return;
  }
  const LittleBeeField* young = littleBeeField.Get();
  GameObject* door = young != nullptr ? young->transformA.Get() : nullptr;
  GameObject* inside = young != nullptr ? young->transformB.Get() : nullptr;
  // Both door points are needed. If either is missing, one fallback point serves for both, and the
  // second leg of the flight covers no distance.
  if (door == nullptr || inside == nullptr) door = inside = BeeAppearPoint ? BeeAppearPoint.Get() : &gameObject();
  control->MoveToBeeField(*this, *WalkableArea, *door, *inside);
}

void BeeField::BeeBeingCaught(GameObject& bee) {
  auto it = std::find_if(Bees.begin(), Bees.end(), [&](const Handle<GameObject>& h) { return h.Get() == &bee; });
  if (it != Bees.end()) {
    Bees.erase(it);
    // Recorded as carried before saving, so catching one of five bees still stores 4 + 1 = 5.
    carried_.Add(bee);
    SaveCount();
  }
  DropDeadEntries();
  if (SwarmSize() < 2) GuardLastBee();
}

void BeeField::GuardLastBee() {
  if (SwarmSize() > 1) return;
  SetUncatchable();
  Invoke("AddBackLittleBee", FakeAddLittleBeeTime);
}

void BeeField::AddBackLittleBee() {
  if (littleBeeField && littleBeeField->IsActiveAndEnabled()) littleBeeField->AddFakeYoung();
}

void BeeField::SetUncatchable() {
  for (const auto& bee : Bees)
    if (bee)
      if (auto* control = bee->GetComponent<BeeControl>()) control->isUncatchable = true;
  // Remembered for the whole field, so AddBee knows there is a rule to lift when a second bee
  // arrives.
  isAllUncatchable = true;
}

void BeeField::SetCatchable() {
  for (const auto& bee : Bees)
    if (bee)
      if (auto* control = bee->GetComponent<BeeControl>()) control->isUncatchable = false;
  isAllUncatchable = false;
}

void BeeField::SetCatchBeeAvaviable() {
  if (DoorWood) DoorWood->SetActive(false);
  if (PathWay) PathWay->SetActive(false);
  if (Door) Door->SetActive(true);
}

void BeeField::StartRVSpeedUp() {
  if (isInSpeedUp) return;
  isInSpeedUp = true;
  if (SpeedUpEffect) SpeedUpEffect->Play();
}

void BeeField::StopRVSpeedUp() {
  if (!isInSpeedUp) return;
  isInSpeedUp = false;
  if (SpeedUpEffect) SpeedUpEffect->Stop();
}

bool BeeField::isAvailable() {
  DropDeadEntries();
  return SwarmSize() > 1;
}

GameObject* BeeField::GetBee() {
  DropDeadEntries();
  return Bees.empty() ? nullptr : Bees.front().Get();
}

// Lets a helper check a bee it picked earlier: one caught or pushed out since then is no longer in
// the list.
bool BeeField::CheckIfBeeStillValid(const GameObject& bee) const {
  return std::any_of(Bees.begin(), Bees.end(), [&](const Handle<GameObject>& h) { return h.Get() == &bee; });
}

GameObject* BeeField::GetRandomBee() {
  DropDeadEntries();
  if (Bees.empty()) return nullptr;
  // The upper bound must be exclusive: five bees give places 0 to 4.
  return Bees[static_cast<std::size_t>(engine().random().Range(0, SwarmSize()))].Get();
}

void BeeField::OnLateFrame() {
  if (carried_.Empty()) return;
  DropDeadEntries();
  // Compares with the last saved total, so the store is written only on a change. Four bees in the
  // swarm and one carried make 5; once the carried one is handed on, the total is 4 and is saved.
  if (SwarmSize() + carried_.Count(Bees) != savedCount_) SaveCount();
}

void BeeField::SaveCount() {
  DropDeadEntries();
  savedCount_ = SwarmSize() + carried_.Count(Bees);
  engine().store().SetInt(saved::Numbered(saved::kBeeCount, fieldIndex), savedCount_);
}

void BeeField::DropDeadEntries() {
  std::erase_if(Bees, [](const Handle<GameObject>& h) { return !h; });
}

}  // namespace game
