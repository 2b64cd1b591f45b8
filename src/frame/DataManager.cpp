#include "frame/DataManager.h"

#include <climits>
#include <cmath>
#include <string>

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Saturating.h"
#include "base/UpgradeLevels.h"

namespace game {

namespace {

std::string CustomizeKey(CustomizeType type, std::string_view suffix) {
  return std::string(engine::EnumName(type)) + std::string(suffix);
}

}  // namespace

void DataManager::OnCreate() {
  if (!engine().registry().Claim<DataManager>(*this)) {
    engine().Destroy(gameObject());
    return;
  }
  engine().MakePersistent(gameObject());
  Load();
  LoadLastScene();
}

void DataManager::OnAppEvent(engine::AppEvent event) {
  if (event == engine::AppEvent::Foreground) return;
  engine().store().SetString(saved::kDataQuit, engine().clock().NowText());
}

void DataManager::Load() {
  const engine::SaveStore& store = engine().store();
  m_isSoundOff = store.GetInt(saved::kSound, 0) == 1;
  m_isVibrationOff = store.GetInt(saved::kVibration, 0) == 1;
  currentMoney = store.GetInt(saved::kCurrentMoney, 0);
  buildLvIndex = store.GetInt(saved::kLastBuildIndex, 1);
}

void DataManager::LoadLastScene() {
  if (isDebug) return;
  engine::SceneManager& scenes = engine().scenes();
  // A negative index can only come from a damaged save; it is as unusable as one too high.
  if (buildLvIndex >= scenes.SceneCount() || buildLvIndex < 0) buildLvIndex = 1;
  scenes.LoadScene(buildLvIndex);
}

void DataManager::Save() {
  engine::SaveStore& store = engine().store();
  store.SetInt(saved::kSound, m_isSoundOff ? 1 : 0);
  store.SetInt(saved::kVibration, m_isVibrationOff ? 1 : 0);
  store.SetInt(saved::kCurrentMoney, currentMoney);
}

void DataManager::SaveLastScene() { engine().store().SetInt(saved::kLastBuildIndex, buildLvIndex); }

int DataManager::SpeedBonusForLevel(int level) {
  if (level <= 0) return 0;
  switch (level) {
    case 1: return 30;
    case 2: return 45;
    case 3: return 50;
    case 4: return 60;
    case 5: return 70;
    default: break;
  }
  if (level <= 15) return 2 * level + 60;
  // Levels only grow one purchase at a time, but a hand-edited save could hold anything.
  if (level > INT_MAX - 75) return INT_MAX - 75;
  return level + 75;
}

void DataManager::UpdateGameData() {
  // A level without an upgrade manager still has the player's saved levels: read them where
  // the upgrade manager keeps them, or the player would start unable to carry or walk.
  UpgradeLevels* upgrades = engine().registry().Get<UpgradeLevels>();
  const engine::SaveStore& store = engine().store();
  const auto level = [&](UpgradeTypeFM type) {
    return upgrades != nullptr ? upgrades->UpgradeLevel(type) : store.GetInt(saved::UpgradeLevelKey(type), 0);
  };

  // Saved levels are whatever the file holds: sums stop at the int limit.
  heavyCapacity = engine::AddSaturated(HeavyCapacityBase, level(UpgradeTypeFM::HeavyCapacity));
  lightCapacity = engine::AddSaturated(LightCapacityBase, level(UpgradeTypeFM::LightCapacity));
  walkingSpeed = engine::AddSaturated(WalkingSpeedBase, SpeedBonusForLevel(level(UpgradeTypeFM::Speed)));

  // Integer arithmetic on purpose: 5.2 items is 5 items.
  if (level(UpgradeTypeFM::Skateboard) != 0) walkingSpeed = engine::MultiplySaturated(walkingSpeed, 13) / 10;
  if (level(UpgradeTypeFM::Trolley) != 0) lightCapacity = engine::MultiplySaturated(lightCapacity, 13) / 10;
  if (level(UpgradeTypeFM::Liftfork) != 0) heavyCapacity = engine::MultiplySaturated(heavyCapacity, 2);
}

bool DataManager::GetLevelPassed(int levelIndex) const {
  const std::string key = saved::Numbered(saved::kLevelPassed, levelIndex);
  const engine::SaveStore& store = engine().store();
  return store.HasKey(key) && store.GetInt(key, 0) == 1;
}

void DataManager::SetLevelPassed(int levelIndex) {
  engine::SaveStore& store = engine().store();
  store.SetInt(saved::Numbered(saved::kLevelPassed, levelIndex), 1);
  // Passing a level starts the next level's offline-income clock, once.
  if (GetOfflineMoneyDurationForLevel(levelIndex + 1) == 0) SetOffineMoneyForLevel(levelIndex + 1);
}

void DataManager::SetLevelUnlocked(int index) { engine().store().SetInt(saved::Numbered(saved::kLevelUnlocked, index), 1); }

bool DataManager::GetIfLevelUnlocked(int index) const {
  return engine().store().GetInt(saved::Numbered(saved::kLevelUnlocked, index), 0) == 1;
}

void DataManager::SetOffineMoneyForLevel(int levelIndex) {
  engine().store().SetString(saved::Numbered(saved::kOfflineSince, levelIndex), engine().clock().NowText());
}

int DataManager::GetOfflineMoneyDurationForLevel(int levelIndex) const {
  const std::string key = saved::Numbered(saved::kOfflineSince, levelIndex);
  const engine::SaveStore& store = engine().store();
  if (!store.HasKey(key)) return 0;
  const std::string text = store.GetString(key, "");
  if (text.empty()) return 0;
  // A text this game did not write counts as no offline time rather than a failure.
  const auto since = engine::LocalClock::Parse(text);
  if (!since) return 0;
  const double seconds = engine::LocalClock::SecondsBetween(*since, engine().clock().Now());
  if (!(seconds > 0.0)) return 0;
  if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(std::trunc(seconds));
}

bool DataManager::GetCustomizeItemStatus(CustomizeType type, int index) const {
  return engine().store().GetInt(CustomizeKey(type, std::to_string(index)), 0) != 0;
}

void DataManager::SetCustomizeItemStatus(CustomizeType type, int index) {
  engine().store().SetInt(CustomizeKey(type, std::to_string(index)), 1);
}

int DataManager::GetSelectedCustomize(CustomizeType type) const {
  return engine().store().GetInt(CustomizeKey(type, saved::kSelectedSuffix), 1);
}

void DataManager::SetSelectedCustomize(CustomizeType type, int index) {
  engine().store().SetInt(CustomizeKey(type, saved::kSelectedSuffix), index);
}

}  // namespace game
