/*
 * Keeps a room's level, price and count of dancing students. On start the level is read from the
 * level manager, and the price and the visible decorations follow from it; LevelUp later moves all
 * three on by one level. Spots call StartDancing and StopDancing in pairs, and dancingCount
 * decides from them when the tutor starts and stops. TutorDanceComplete carries the next routine
 * to the occupied spots.
 */
#include "studio/DancingRoom.h"

#include <algorithm>

#include "engine/Engine.h"
#include "frame/DataManager.h"
#include "presentation/AppearScript.h"
#include "presentation/MultipleTargetsCamera.h"
#include "studio/DanceZone.h"
#include "studio/RoomPrice.h"
#include "studio/Tutor.h"

namespace game {

namespace {

UpgradeType UpgradeFor(DanceType type) {
  switch (type) {
    case DanceType::Blue: return UpgradeType::Room_1_Price;
    case DanceType::Green: return UpgradeType::Room_2_Price;
    case DanceType::Purple: return UpgradeType::Room_3_Price;
    case DanceType::Red: return UpgradeType::Room_4_Price;
  }
  return UpgradeType::Room_1_Price;
}

// The game data's base and current price of a room's upgrade kind.
struct RoomPriceFields {
  int DataManager::*base;
  int DataManager::*current;
};

RoomPriceFields PriceFieldsFor(UpgradeType type) {
  switch (type) {
    case UpgradeType::Room_2_Price: return {&DataManager::Room_2_BasePrice, &DataManager::Room_2_Price};
    case UpgradeType::Room_3_Price: return {&DataManager::Room_3_BasePrice, &DataManager::Room_3_Price};
    case UpgradeType::Room_4_Price: return {&DataManager::Room_4_BasePrice, &DataManager::Room_4_Price};
    default: return {&DataManager::Room_1_BasePrice, &DataManager::Room_1_Price};
  }
}

}  // namespace

// Both values are derived from danceType and replace whatever was stored; OnStart needs
// upgradeType to look up the level and the price.
void DancingRoom::OnCreate() {
  danceName = std::string(DanceNameFor(danceType));
  upgradeType = UpgradeFor(danceType);
}

// Without a level manager roomLevel keeps its stored value. The level has to be known before
// RefreshPrice.
void DancingRoom::OnStart() {
  if (!levelManger) levelManger = engine().FindComponent<LevelManger>();
  if (LevelManger* store = levelManger.Get()) roomLevel = store->GetUpgradeStatus(upgradeType, false);
  RefreshPrice();
  if (roomLevel > 0) SetLevelStatus(false);
}

int DancingRoom::BasePrice() const {
  if (const DataManager* data = engine().registry().Get<DataManager>()) return data->*PriceFieldsFor(upgradeType).base;
  // A level opened without the start scene's game data still pays the usual base prices.
  static const DataManager kDefaults;
  return kDefaults.*PriceFieldsFor(upgradeType).base;
}

void DancingRoom::RefreshPrice() {
  price = RoomPriceAt(BasePrice(), roomLevel);
  // The game data keeps the current price of each room, as it does every sale price.
  if (DataManager* data = engine().registry().Get<DataManager>()) data->*PriceFieldsFor(upgradeType).current = price;
}

engine::GameObject* DancingRoom::DecorationFor(int level) const {
  if (Upgrades.empty() || level <= 0) return nullptr;
  // With three decorations, level 1 gives index 0 and level 5 is capped to index 2.
  const auto index = static_cast<std::size_t>(std::min(level, static_cast<int>(Upgrades.size())) - 1);
  return Upgrades[index].Get();
}

void DancingRoom::SetLevelStatus(bool /*withEffect*/) {
  const int shown = std::min(roomLevel, static_cast<int>(Upgrades.size()));
  for (int i = 0; i < shown; ++i) {
    engine::GameObject* decoration = Upgrades[static_cast<std::size_t>(i)].Get();
    if (decoration == nullptr) continue;
    // A restored level shows at once, without the pop-in.
    if (auto* appear = decoration->GetComponent<AppearScript>()) appear->SetEnabled(false);
    decoration->SetActive(true);
  }
}

// The level goes up first because the decoration and the price are both looked up by it. The new
// price counts at once, while the decoration appears a second later, after the camera has been
// sent to it.
void DancingRoom::LevelUp() {
  roomLevel += 1;
  if (engine::GameObject* decoration = DecorationFor(roomLevel)) {
    if (MultipleTargetsCamera* camera = MultipleTargetsCamera::Main(engine())) camera->TempZoomTo(*decoration, 0.0f, 0.0f, false);
  }
  Invoke("LevelUpEffect", kLevelUpEffectDelay);
  RefreshPrice();
}

void DancingRoom::LevelUpEffect() {
  engine::GameObject* decoration = DecorationFor(roomLevel);
  if (decoration == nullptr) return;
  decoration->SetActive(true);
  const engine::GameObject* effect = upgradeEffect.Get();
  if (effect == nullptr) return;
  engine::GameObject& copy = engine().Instantiate(*effect, &transform());
  // The copy hangs under the room, so taking over the local position lines it up with a decoration
  // that is also the room's direct child.
  copy.transform().localPosition = decoration->transform().localPosition;
  engine().Destroy(copy, kUpgradeEffectLife);
}

void DancingRoom::StartDancing() {
  dancingCount += 1;
  if (dancingCount == 1) {
    if (Tutor* t = tutor.Get()) t->StartDancing();
  }
}

// Pays once per finishing student, at the price of that moment, so a level bought during a dance
// already counts.
void DancingRoom::StopDancing() {
  dancingCount -= 1;
  AddMoney();
  if (dancingCount <= 0) {
    dancingCount = 0;
    if (Tutor* t = tutor.Get()) t->StopDancing();
  }
}

void DancingRoom::AddMoney() {
  if (MoneyZone* zone = moneyZone.Get()) zone->AddMoney(price, true);
}

// The tutor goes first because each spot's ChangeDance reads the tutor's current routine. Occupied
// spots whose student is still walking are passed over there.
void DancingRoom::TutorDanceComplete() {
  if (dancingCount <= 0) return;
  if (Tutor* t = tutor.Get()) t->StartDancing();
  for (const auto& handle : danceZones) {
    DanceZone* zone = handle.Get();
    if (zone != nullptr && zone->danceZoneStatus == DanceZoneStatus::Occupied) zone->ChangeDance();
  }
}

}  // namespace game
