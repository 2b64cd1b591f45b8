// UpgradeManager: the player's upgrade levels, one per UpgradeTypeFM, kept in the saved-state
// store under keys shared by every level scene. Setting a level saves it and can apply it at
// once: the game data recomputes speed and capacities (DataManager::UpdateGameData) and the
// player takes the new value and, for equipment, its new look. When the scene starts it
// pushes the saved upgrades into the player.
//
// The game data, the upgrade menu, the red dot and the fake-upgrade room all read levels here.
#pragma once

#include <string>

#include "base/SavedKeys.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "base/UpgradeEnums.h"
#include "base/UpgradeLevels.h"

namespace game {

class Player;

class UpgradeManager : public engine::Component, public UpgradeLevels {
  HAYSTACK_COMPONENT(UpgradeManager)

 public:
  std::string speedKey{saved::kSpeedLevel};
  std::string heavycapactiykey{saved::kHeavyCapacityLevel};
  std::string lightcapacitykey{saved::kLightCapacityLevel};
  std::string skateboardKey{saved::kSkateboard};
  std::string trolleyKey{saved::kTrolley};
  std::string liftforkKey{saved::kLiftfork};
  // The glow shown at the player after an upgrade.
  engine::Handle<engine::GameObject> upgradeEffect;

  template <class B>
  static void Reflect(B& b) {
    b.Field("speedKey", &UpgradeManager::speedKey);
    b.Field("heavycapactiykey", &UpgradeManager::heavycapactiykey);
    b.Field("lightcapacitykey", &UpgradeManager::lightcapacitykey);
    b.Field("skateboardKey", &UpgradeManager::skateboardKey);
    b.Field("trolleyKey", &UpgradeManager::trolleyKey);
    b.Field("liftforkKey", &UpgradeManager::liftforkKey);
    b.Field("upgradeEffect", &UpgradeManager::upgradeEffect);
    b.Operation("AddGlowEffect", &UpgradeManager::AddGlowEffect);
  }

  void OnCreate() override;
  void OnStart() override;

  [[nodiscard]] int UpgradeLevel(UpgradeTypeFM type) override { return GetUpgradeStatus(type, false); }
  void ResetUpgradeLevels() override;

  // The saved level (0 when never bought); applies it when asked and it is not 0.
  int GetUpgradeStatus(UpgradeTypeFM type, bool needExcute);
  // Saves the level and flushes; applies it when asked and it is not 0.
  void SetUpgradeStatus(UpgradeTypeFM type, int level, bool needExcute);
  void ExecuteUpdate(UpgradeTypeFM type);
  void AddGlowEffect();
  void SetUpgradeKey(const std::string& key, int level);
  [[nodiscard]] int CheckUpgradeKey(const std::string& key) const;

  // The saved key of an upgrade type; empty for a value outside the enum.
  [[nodiscard]] const std::string& KeyFor(UpgradeTypeFM type) const;

 private:
  [[nodiscard]] Player* ScenePlayer() const;
  void PushIntoPlayer(UpgradeTypeFM type);
};

}  // namespace game
