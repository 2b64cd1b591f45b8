/*
 * Restores a level's unlocked objects from the store and writes changes back as zones are paid.
 * OnCreate builds the keys and then walks UnlockComponents, handing each live object to
 * RestoreEntry. Later calls find an object's position with IndexOf and save under that number,
 * doing nothing for an unlisted object. Because positions are the saved identity, reordering the
 * list would attach old states to different objects.
 */
#include "progression/LevelManger.h"

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "frame/GameManager.h"
#include "frame/SavedGameWipe.h"
#include "presentation/AppearScript.h"
#include "progression/BuyZone.h"

namespace game {

namespace {

// Shows an already unlocked object as it is, without its pop-in.
void SkipAppearEffect(engine::GameObject& object) {
  if (auto* appear = object.GetComponent<AppearScript>()) appear->SetEnabled(false);
}

}  // namespace

void LevelManger::OnCreate() {
  engine().registry().Register<LevelProgress>(*this);
  // The scene name comes first because both keys start with it, and CheckData comes last because
  // it reads through them.
  fileName = engine().scenes().ActiveSceneName();
  unlockIndexKey = fileName + std::string(saved::kUnlockStateSuffix);
  unlockremainKey = fileName + std::string(saved::kUnlockRemainSuffix);
  BuildUpgradeKeys();
  CheckData();
}

void LevelManger::OnStart() { ApplySavedUpgrades(); }

void LevelManger::CheckData() {
  if (!UnlockComponents.empty()) SetGameObjectStatus();
}

void LevelManger::SetGameObjectStatus() {
  for (std::size_t i = 0; i < UnlockComponents.size(); ++i) {
    if (engine::GameObject* object = UnlockComponents[i].Get()) RestoreEntry(static_cast<int>(i), *object);
  }
}

// Chooses by kind of entry: the first one, another buy zone, or a plain object. The effect is
// switched off and the debt restored before the object is activated.
void LevelManger::RestoreEntry(int index, engine::GameObject& object) {
  const int state = StateAt(index);
  const std::string remainKey = unlockremainKey + std::to_string(index);
  BuyZone* zone = object.GetComponent<BuyZone>();
  if (index == 0) {
    // The level's first zone is shown from the start until it is paid off.
    if (state == kCompleted) return;
    SkipAppearEffect(object);
    if (zone != nullptr) CheckUnlockRemain(remainKey, *zone);
    object.SetActive(true);
    return;
  }
  if (zone != nullptr) {
    // A locked or completed zone is left as the content set it; only one that is open and not paid
    // off is shown.
    if (state != kUnlocked) return;
    SkipAppearEffect(object);
    CheckUnlockRemain(remainKey, *zone);
    object.SetActive(true);
    return;
  }
  if (state == kLocked) return;
  SkipAppearEffect(object);
  // Helpers are brought back by the record; other objects keep the activation the content gave.
  if (object.GetComponentByType("Helper") != nullptr) object.SetActive(true);
}

// Compares object addresses; if an object is listed twice, the first position wins.
int LevelManger::IndexOf(const engine::GameObject& object) const {
  for (std::size_t i = 0; i < UnlockComponents.size(); ++i) {
    if (UnlockComponents[i].Get() == &object) return static_cast<int>(i);
  }
  return -1;
}

int LevelManger::StateAt(int index) const {
  // Nothing saved reads as locked. Index 3 is stored under unlockIndexKey followed by "3".
  return engine().store().GetInt(unlockIndexKey + std::to_string(index), kLocked);
}

void LevelManger::ObjectUnlocked(engine::GameObject& unlockObject) {
  const int index = IndexOf(unlockObject);
  if (index < 0) return;
  if (index == kUpgradeButtonIndex) {
    if (engine::GameObject* hub = engine().FindWithTag("GameManager")) {
      if (auto* gm = hub->GetComponent<GameManager>()) gm->ShowUpgradeMenuButton();
    }
  }
  // Overwrites whatever was saved, so calling this on a completed zone would make it open again at
  // the next load.
  engine().store().SetInt(unlockIndexKey + std::to_string(index), kUnlocked);
}

void LevelManger::UnlockZoneCompleted(engine::GameObject& unlockObject) {
  const int index = IndexOf(unlockObject);
  if (index < 0) return;
  engine().store().SetInt(unlockIndexKey + std::to_string(index), kCompleted);
}

bool LevelManger::CheckIfUnlocked(const engine::GameObject& unlockObject) const {
  const int index = IndexOf(unlockObject);
  // A completed zone counts as unlocked too.
  return index >= 0 && StateAt(index) != kLocked;
}

void LevelManger::SetUnlockRemain(const BuyZone& buyZone) {
  const int index = IndexOf(buyZone.gameObject());
  if (index < 0) return;
  // Saves what is still owed, not what was paid.
  engine().store().SetInt(unlockremainKey + std::to_string(index), buyZone.requiredNum_First);
}

void LevelManger::CheckUnlockRemain(const std::string& key, BuyZone& buyZone) const {
  const int owed = engine().store().GetInt(key, 0);
  // With a price of 500 and 200 saved, the zone asks for 200; a saved 0 leaves the 500 in place.
  if (owed != 0) buyZone.requiredNum_First = owed;
}

void LevelManger::ResetLevel() { WipeSavedGame(engine()); }

}  // namespace game
