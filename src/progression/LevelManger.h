#pragma once
// LevelManger: the level's unlock record, one per level scene. `UnlockComponents` lists every
// buy zone and every object a zone guards; an entry's position is its unlock index. For each
// index the saved state holds the unlock state (0 locked, 1 unlocked, 2 a completed zone)
// under `unlockIndexKey` + index, and the money still owed on a partly paid zone under
// `unlockremainKey` + index (0: nothing saved). Both keys start with the scene's name.
//
// On creation it builds the keys and restores the level (SetGameObjectStatus) before any buy
// zone's first frame: unlocked zones and helpers are shown without their appear effect and
// zones get back what they still owe. Buy zones write the record as they are paid.
//
// (The level manager's other duties, upgrades and the per-level store, are not here.)

#include <string>
#include <vector>

#include "base/LevelProgress.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class BuyZone;

class LevelManger : public engine::Component, public LevelProgress {
  HAYSTACK_COMPONENT(LevelManger)

 public:
  std::vector<engine::Handle<engine::GameObject>> UnlockComponents;
  std::string fileName;
  std::string unlockIndexKey;
  std::string unlockremainKey;

  // Unlock states as saved.
  static constexpr int kLocked = 0;
  static constexpr int kUnlocked = 1;
  static constexpr int kCompleted = 2;
  // Unlocking the entry at this index also shows the upgrade-menu button.
  static constexpr int kUpgradeButtonIndex = 21;

  template <class B>
  static void Reflect(B& b) {
    b.Field("UnlockComponents", &LevelManger::UnlockComponents);
    b.Field("fileName", &LevelManger::fileName);
    b.Field("unlockIndexKey", &LevelManger::unlockIndexKey);
    b.Field("unlockremainKey", &LevelManger::unlockremainKey);
    b.Operation("CheckData", &LevelManger::CheckData);
    b.Operation("SetGameObjectStatus", &LevelManger::SetGameObjectStatus);
    b.Operation("ResetLevel", &LevelManger::ResetLevel);
  }

  void OnCreate() override;

  void CheckData();
  void SetGameObjectStatus();
  // Starts the whole game over: every saved key goes, not only this level's.
  void ResetLevel() override;
  void ObjectUnlocked(engine::GameObject& unlockObject);
  void UnlockZoneCompleted(engine::GameObject& unlockObject);
  [[nodiscard]] bool CheckIfUnlocked(const engine::GameObject& unlockObject) const;
  void SetUnlockRemain(const BuyZone& buyZone);
  void CheckUnlockRemain(const std::string& key, BuyZone& buyZone) const;

  // The object's unlock index, or -1 when it is not listed.
  [[nodiscard]] int IndexOf(const engine::GameObject& object) const;
  // The saved unlock state under an index.
  [[nodiscard]] int StateAt(int index) const;

 private:
  void RestoreEntry(int index, engine::GameObject& object);
};

}  // namespace game
