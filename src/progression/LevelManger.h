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
// When the scene starts it applies the player's saved upgrades (speed and capacities), so a
// cold start on any level can carry and walk. It also keeps a store of older upgrade kinds
// (`UpgradeType`): the skateboard, speed and capacity levels shared by every level, and the
// level's own prices under the scene's name (LevelUpgradeStore.cpp).

#include <string>
#include <vector>

#include "base/LevelProgress.h"
#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "progression/LevelUpgradeType.h"

namespace game {

class BuyZone;

class LevelManger : public engine::Component, public LevelProgress {
  HAYSTACK_COMPONENT(LevelManger)

 public:
  std::vector<engine::Handle<engine::GameObject>> UnlockComponents;
  std::string fileName;
  std::string unlockIndexKey;
  std::string unlockremainKey;
  std::string timeKey;
  std::string playSpeedKey;
  std::string playCapacityKey;
  std::string unlockSkateboardKey;
  std::string friedeggKey;
  std::string cokeKey;
  std::string room_1;
  std::string room_2;
  std::string room_3;
  std::string room_4;
  // The floating label shown over the player after an upgrade of the store.
  engine::Handle<engine::GameObject> upgradeEffect;
  engine::Handle<engine::GameObject> currentUpgradeMenu;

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
    b.Field("timeKey", &LevelManger::timeKey);
    b.Field("playSpeedKey", &LevelManger::playSpeedKey);
    b.Field("playCapacityKey", &LevelManger::playCapacityKey);
    b.Field("unlockSkateboardKey", &LevelManger::unlockSkateboardKey);
    b.Field("friedeggKey", &LevelManger::friedeggKey);
    b.Field("cokeKey", &LevelManger::cokeKey);
    b.Field("room_1", &LevelManger::room_1);
    b.Field("room_2", &LevelManger::room_2);
    b.Field("room_3", &LevelManger::room_3);
    b.Field("room_4", &LevelManger::room_4);
    b.Field("upgradeEffect", &LevelManger::upgradeEffect);
    b.Field("currentUpgradeMenu", &LevelManger::currentUpgradeMenu);
    b.Operation("CheckUpgradeStatus", &LevelManger::CheckUpgradeStatus);
    b.Operation("CheckData", &LevelManger::CheckData);
    b.Operation("SetGameObjectStatus", &LevelManger::SetGameObjectStatus);
    b.Operation("ResetLevel", &LevelManger::ResetLevel);
    b.OperationWithArgument("SetUpgradeStatus", &LevelManger::SetUpgradeStatusFromContent);
  }

  void OnCreate() override;
  void OnStart() override;

  void CheckData();
  void SetGameObjectStatus();
  // Starts the whole game over: every saved key goes, not only this level's.
  void ResetLevel() override;
  void ObjectUnlocked(engine::GameObject& unlockObject);
  void UnlockZoneCompleted(engine::GameObject& unlockObject);
  [[nodiscard]] bool CheckIfUnlocked(const engine::GameObject& unlockObject) const;
  void SetUnlockRemain(const BuyZone& buyZone);
  void CheckUnlockRemain(const std::string& key, BuyZone& buyZone) const;

  // The store of older upgrade kinds. A type outside the table reads 0 and saves nothing.
  int GetUpgradeStatus(UpgradeType upgradeType, bool needExcute);
  void SetUpgradeStatus(UpgradeType upgradeType, int level, bool needExcute);
  // Content's form: {"type": "Room_1_Price", "level": 2, "needExcute": false}; a bad argument
  // changes nothing and says what was wrong.
  void SetUpgradeStatusFromContent(const engine::Json& argument);
  void ExecuteUpdate(UpgradeType upgradeType, bool isJustUpgrade);
  void CheckUpgradeStatus();
  void SetUpgradeKey(const std::string& key, int level);
  [[nodiscard]] int CheckUpgradeKey(const std::string& key) const;
  // The saved key of a type, empty outside the table.
  [[nodiscard]] const std::string& KeyFor(UpgradeType upgradeType) const;

  // The object's unlock index, or -1 when it is not listed.
  [[nodiscard]] int IndexOf(const engine::GameObject& object) const;
  // The saved unlock state under an index.
  [[nodiscard]] int StateAt(int index) const;

 private:
  void RestoreEntry(int index, engine::GameObject& object);
  void BuildUpgradeKeys();
  void ApplySavedUpgrades();
};

}  // namespace game
