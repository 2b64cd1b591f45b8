/*
 * Maps each upgrade type to a saved key, reads and writes levels under it, and applies changes to
 * the scene's player. Applying runs through ExecuteUpdate, which refreshes the game data before
 * PushIntoPlayer tells the player to update. Registration as UpgradeLevels lets other code read or
 * reset levels without knowing this class.
 */
#include "progression/UpgradeManager.h"

#include "engine/Engine.h"
#include "engine/present/DeviceService.h"
#include "frame/DataManager.h"
#include "player/Player.h"
#include "progression/ScenePlayer.h"

namespace game {

namespace {
const std::string kNoUpgradeKey;
}  // namespace

const std::string& UpgradeManager::KeyFor(UpgradeTypeFM type) const {
  switch (type) {
    case UpgradeTypeFM::Speed: return speedKey;
    case UpgradeTypeFM::HeavyCapacity: return heavycapactiykey;
    case UpgradeTypeFM::LightCapacity: return lightcapacitykey;
    case UpgradeTypeFM::Skateboard: return skateboardKey;
    case UpgradeTypeFM::Trolley: return trolleyKey;
    case UpgradeTypeFM::Liftfork: return liftforkKey;
  }
  // Reached by a value cast from outside the enum; SetUpgradeStatus then saves nothing and
  // CheckUpgradeKey gives 0.
  return kNoUpgradeKey;
}

Player* UpgradeManager::ScenePlayer() const { return FindScenePlayer(engine()); }

void UpgradeManager::OnCreate() { engine().registry().Register<UpgradeLevels>(*this); }

void UpgradeManager::ResetUpgradeLevels() {
  // Only the saved levels go to 0 here; nothing is pushed, so the player in the scene is not
  // updated by this call.
  for (UpgradeTypeFM type : kUpgradeTypes) SetUpgradeStatus(type, 0, false);
}

void UpgradeManager::OnStart() {
  // The data is refreshed first, so the player is set up from values that match the saved levels.
  if (DataManager* data = engine().registry().Get<DataManager>()) data->UpdateGameData();
  if (Player* p = ScenePlayer()) p->SetInitalUpgradeData();
}

int UpgradeManager::GetUpgradeStatus(UpgradeTypeFM type, bool needExcute) {
  const int level = CheckUpgradeKey(KeyFor(type));
  // A read can have side effects: with needExcute, a saved level 2 is applied to the player, while
  // level 0 leaves speed, capacity and look alone.
  if (level != 0 && needExcute) ExecuteUpdate(type);
  return level;
}

void UpgradeManager::SetUpgradeStatus(UpgradeTypeFM type, int level, bool needExcute) {
  const std::string& key = KeyFor(type);
  if (key.empty()) return;
  SetUpgradeKey(key, level);
  if (level != 0 && needExcute) ExecuteUpdate(type);
}

void UpgradeManager::ExecuteUpdate(UpgradeTypeFM type) {
  if (DataManager* data = engine().registry().Get<DataManager>()) data->UpdateGameData();
  PushIntoPlayer(type);
}

void UpgradeManager::PushIntoPlayer(UpgradeTypeFM type) {
  Player* p = ScenePlayer();
  if (p == nullptr) return;
  switch (type) {
    case UpgradeTypeFM::Speed: p->UpdateSpeed(); break;
    case UpgradeTypeFM::HeavyCapacity: p->UpdateHeavyCapacity(); break;
    case UpgradeTypeFM::LightCapacity: p->UpdateLightCpacity(); break;
    // Equipment changes the look and also refreshes one stat: speed for the skateboard, light
    // capacity for the trolley, heavy capacity for the liftfork.
    case UpgradeTypeFM::Skateboard:
      p->ChangeOutlook(PlayerOutlook::Skateboard);
      p->UpdateSpeed();
      break;
    case UpgradeTypeFM::Trolley:
      p->ChangeOutlook(PlayerOutlook::Cart);
      p->UpdateLightCpacity();
      break;
    case UpgradeTypeFM::Liftfork:
      p->ChangeOutlook(PlayerOutlook::Car);
      p->UpdateHeavyCapacity();
      break;
  }
}

void UpgradeManager::AddGlowEffect() {
  const engine::GameObject* glow = upgradeEffect.Get();
  Player* p = ScenePlayer();
  if (glow != nullptr && p != nullptr) {
    // The copy starts at the player's position with the glow's own rotation and is destroyed after
    // 4 s, so repeated upgrades do not pile up objects.
    engine::GameObject& copy = engine().Instantiate(*glow, p->transform().Position(), glow->transform().Rotation());
    engine().Destroy(copy, 4.0);
  }
  // Outside the check above, so the haptic plays even without a glow or a player.
  engine().GetService<engine::HapticsService>().PlaySuccess();
}

void UpgradeManager::SetUpgradeKey(const std::string& key, int level) {
  engine().store().SetInt(key, level);
}

int UpgradeManager::CheckUpgradeKey(const std::string& key) const {
  return key.empty() ? 0 : engine().store().GetInt(key, 0);
}

}  // namespace game
