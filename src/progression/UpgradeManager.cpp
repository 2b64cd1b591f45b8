#include "progression/UpgradeManager.h"

#include "engine/Engine.h"
#include "frame/DataManager.h"

namespace game {

namespace {
const std::string kNoKey;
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
  return kNoKey;
}

void UpgradeManager::OnStart() {
  if (DataManager* data = DataManager::instance) data->UpdateGameData();
  PushIntoPlayer(UpgradeTypeFM::Speed);
}

int UpgradeManager::GetUpgradeStatus(UpgradeTypeFM type, bool needExcute) {
  const int level = CheckUpgradeKey(KeyFor(type));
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
  if (DataManager* data = DataManager::instance) data->UpdateGameData();
  PushIntoPlayer(type);
}

void UpgradeManager::PushIntoPlayer(UpgradeTypeFM /*type*/) {}

void UpgradeManager::AddGlowEffect() {}

void UpgradeManager::SetUpgradeKey(const std::string& key, int level) {
  engine::SaveStore& store = engine().store();
  store.SetInt(key, level);
  store.Flush();
}

int UpgradeManager::CheckUpgradeKey(const std::string& key) const {
  if (key.empty()) return 0;
  const engine::SaveStore& store = engine().store();
  return store.HasKey(key) ? store.GetInt(key, 0) : 0;
}

}  // namespace game
