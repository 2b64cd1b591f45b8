/*
 * Runs a herd as a list of handles, Animals, that AddStartUp fills, AddAnimal extends and
 * AnimalBeingCaught shortens. Handles can go dead, so sizes count live ones and DropDeadEntries
 * clears the list before code relies on its order or indexes. Joining, catching and CountAway
 * store the size, with awayCount included. GuardLast applies the last-animal rule after the herd
 * is built or shrinks, and AddAnimal lifts it again. Alongside this, the Production coroutine
 * turns feed into products through BornProduct.
 */
#include "animals/HerdField.h"

#include <algorithm>
#include <iostream>

#include "animals/FeedLaying.h"
#include "animals/HerdAnimal.h"
#include "animals/ProductShelf.h"
#include "animals/RoamLeg.h"
#include "animals/YoungField.h"
#include "base/SavedKeys.h"
#include "engine/Engine.h"

namespace game {

using engine::GameObject;
using engine::Handle;

namespace {

// Start-up animals appear within this many metres of the appear point.
constexpr float kHerdSpread = 2.0f;

}  // namespace

void HerdField::OnCreate() {
  if (isDoorAvailable) SetCatchAvaviable();
}

void HerdField::OnStart() {
  AddStartUp();
  eatingCount = 0.0f;
  isInProduction = false;
  production_ = StartCoroutine(Production());
}

void HerdField::OnEnable() {
  // Before the start there is nothing to resume: OnStart launches the production itself.
  if (HasStarted()) KeepRunning(production_, [this] { return Production(); });
}

std::string HerdField::CountKey() const {
  return saved::FieldKey(engine().scenes().ActiveSceneName(), gameObject().name, HerdCountSuffix(kind));
}

int HerdField::HerdSize() const {
  return static_cast<int>(
      std::count_if(Animals.begin(), Animals.end(), [](const Handle<GameObject>& h) { return static_cast<bool>(h); }));
}

int HerdField::FeedCount() const {
  if (!CornFeed) return 0;
  return static_cast<int>(std::count_if(CornFeed->firstInputs.begin(), CornFeed->firstInputs.end(),
                                        [](const Handle<GameObject>& h) { return static_cast<bool>(h); }));
}

void HerdField::AddStartUp() {
  int count = StartupAnimals < 0 ? DefaultStartupHerd(kind) : StartupAnimals;
  const std::string key = CountKey();
  const int saved = engine().store().GetInt(key, 0);
  // An out-of-range count is logged and ignored. A stored 0 counts as nothing saved, so an emptied
  // field gets its start-up size again; fakeNum also keeps the start-up size.
  if (saved < 0 || saved > kMostChickens) {
    std::clog << "saved herd \"" << key << "\" of " << saved << " animals is outside 0 to " << kMostChickens
              << "; the field \"" << gameObject().name << "\" starts with " << count << "\n";
  } else if (saved != 0 && !fakeNum) {
    count = saved;
  }
  count = std::clamp(count, 0, kMostChickens);
  // The saved number already includes the animals that were away: 5 in the field and 2 away were
  // stored as 7, and all 7 are created here, so keeping awayCount would count two of them twice.
  awayCount = 0;
  if (AnimalObj) {
    engine::Random& random = engine().random();
    const engine::Vec3 base = AppearPoint ? AppearPoint->transform().localPosition : engine::Vec3(0.0f);
    for (int i = 0; i < count; ++i) {
      GameObject& animal = engine().Instantiate(*AnimalObj, &transform());
      const glm::vec2 offset = random.InsideUnitCircle() * kHerdSpread;
      animal.transform().localPosition = base + engine::Vec3(offset.x, 0.0f, offset.y);
      FaceRandomly(animal.transform(), random);
      if (auto* control = animal.GetComponent<HerdAnimal>()) control->SetupAnimal(*this);
      Animals.emplace_back(&animal);
    }
  }
  GuardLast();
}

engine::Routine HerdField::Production() {
  // The loop gets pointers and callbacks, not values, so its progress lives in this field and
  // feed, herd size and speed-up can be read afresh as they change.
  return FeedLayingLoop(*this, {&eatingMarign, &eatingCount, &isInProduction, [this] { return FeedCount(); },
                                [this] { return HerdSize(); }, [this] { return isInSpeedUp; },
                                [this] { BornProduct(); }});
}

void HerdField::BornProduct() {
  // Shelf, product and herd are checked before feed is taken, so a birth that cannot happen costs
  // nothing.
  FinishProduct* shelf = ShelfWithRoom(ProductShelf, SecondProductShelf);
  if (shelf == nullptr || !ProductObj) return;
  // The pick below is an index under HerdSize(). With 5 entries of which 2 are dead it would run
  // from 0 to 2 and could land on a dead one.
  DropDeadEntries();
  if (Animals.empty()) return;
  if (CornFeed) CornFeed->RemoveMat(1);
  const int pick = engine().random().Range(0, HerdSize());
  GameObject& product = engine().Instantiate(*ProductObj, &transform());
  product.transform().SetPosition(Animals[static_cast<std::size_t>(pick)]->transform().Position());
  shelf->ReceiveProduct(product);
}

void HerdField::AddAnimal(GameObject& animal) {
  DropDeadEntries();
  Animals.emplace_back(&animal);
  if (HerdSize() > MaxAnimals) {
    // New animals are appended, so the front is the oldest. With MaxAnimals at 30, the 31st
    // arrival removes it; the handle is copied first because erasing drops the list's own.
    Handle<GameObject> oldest = Animals.front();
    Animals.erase(Animals.begin());
    if (auto* control = oldest->GetComponent<HerdAnimal>()) {
      control->StopAllCoroutines();
      control->CancelInvoke();
    }
    engine().Destroy(*oldest);
  }
  SaveCount();
  // A second animal ends the last-animal rule for the whole herd.
  if (isAllUncatchable && HerdSize() > 1) SetCatchable();
}

void HerdField::AnimalBeingCaught(GameObject& animal) {
  auto it = std::find_if(Animals.begin(), Animals.end(), [&](const Handle<GameObject>& h) { return h.Get() == &animal; });
  if (it != Animals.end()) {
    Animals.erase(it);
    SaveCount();
  }
  // Runs even if the animal was not in the list, as the herd may already be down to one.
  GuardLast();
}

void HerdField::CountAway(int change) {
  awayCount = std::max(awayCount + change, 0);
  SaveCount();
}

void HerdField::GuardLast() {
  DropDeadEntries();
  if (HerdSize() > 1) return;
  SetUncatchable();
  // topUpPending blocks further requests until AddBackYoung runs, however often the herd shrinks
  // meanwhile.
  if (youngField && !topUpPending) {
    topUpPending = true;
    Invoke("AddBackYoung", topUpTime);
  }
}

void HerdField::AddBackYoung() {
  // Cleared before the young field is checked, so an inactive one does not block later requests.
  topUpPending = false;
  if (youngField && youngField->IsActiveAndEnabled()) youngField->AddFakeYoung();
}

void HerdField::SetUncatchable() {
  for (const auto& animal : Animals)
    if (animal)
      if (auto* control = animal->GetComponent<HerdAnimal>()) control->isUncatchable = true;
  // Set for an empty herd too, so AddAnimal knows to lift the rule later.
  isAllUncatchable = true;
}

void HerdField::SetCatchable() {
  for (const auto& animal : Animals)
    if (animal)
      if (auto* control = animal->GetComponent<HerdAnimal>()) control->isUncatchable = false;
  isAllUncatchable = false;
}

void HerdField::SetCatchAvaviable() {
  if (DoorWood) DoorWood->SetActive(false);
  if (PathWay) PathWay->SetActive(false);
  if (Door) Door->SetActive(true);
}

void HerdField::StartRVSpeedUp() {
  if (isInSpeedUp) return;
  isInSpeedUp = true;
  if (SpeedUpEffect) SpeedUpEffect->Play();
}

void HerdField::StopRVSpeedUp() {
  if (!isInSpeedUp) return;
  isInSpeedUp = false;
  if (SpeedUpEffect) SpeedUpEffect->Stop();
}

void HerdField::SaveCount() { engine().store().SetInt(CountKey(), HerdSize() + awayCount); }

void HerdField::DropDeadEntries() {
  std::erase_if(Animals, [](const Handle<GameObject>& h) { return !h; });
}

}  // namespace game
