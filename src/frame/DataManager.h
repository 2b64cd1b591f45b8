// DataManager: the one persistent game-data component. The first scene holds it; on creation
// it survives every later scene load, registers itself in the engine's registry, loads
// settings, money and the last scene's build index from the saved-state store and opens that
// scene. A copy met in a later scene destroys itself, so the first instance's values win.
//
// It also holds the tuning values and sale prices that level content sets, turns the saved
// upgrade levels into the player's walking speed and capacities (UpdateGameData), and wraps
// the saved keys for level progress, offline-income moments and customisation.
//
//   if (DataManager* data = engine().registry().Get<DataManager>()) data->UpdateGameData();
#pragma once

#include <string>

#include "engine/Component.h"
#include "frame/CustomizeType.h"

namespace game {

class DataManager : public engine::Component {
  HAYSTACK_COMPONENT(DataManager)

 public:

  static constexpr float walkingSpeed_normal = 150.0f;
  static constexpr float walkingSpeed_speededUp = 200.0f;
  static constexpr float walkingSpeed_Creative = 300.0f;
  static constexpr float CornRebornTime = 15.0f;
  static constexpr float GrassRebornTime = 15.0f;
  static constexpr float PotatoRebornTime = 15.0f;
  static constexpr float FlowerRebornTime = 25.0f;
  static constexpr float ChickGrowthTime = 45.0f;
  static constexpr float LittleCowGrowthTime = 100.0f;
  static constexpr float CowGiveBirthTime = 20.0f;
  static constexpr float PiggyGrowthTime = 60.0f;
  static constexpr float LittleBeeGrowthTime = 80.0f;

  bool m_isSoundOff = false;
  bool m_isVibrationOff = false;
  int buildLvIndex = 1;
  int currentMoney = 0;
  // Zero until the first UpdateGameData of a level scene.
  int walkingSpeed = 0;
  int lightCapacity = 0;
  int heavyCapacity = 0;
  int WalkingSpeedBase = 180;
  int HeavyCapacityBase = 1;
  int LightCapacityBase = 1;
  int WalkingSpeedLvMargin = 8;
  int CapacityBase = 4;
  int capacity = 0;
  int HelperWalkingSpeedBase = 2;
  float HelperWalkingSpeedLvMargin = 0.15f;
  int HelperCapacityBase = 3;
  float helperWalkingSpeed = 0.0f;
  int helperCapacity = 0;

  int EggPrice = 0;
  int ChickenPrice = 0;
  int KFCPrice = 0;
  int EggBrownPrice = 0;
  int ChickenBrownPrice = 0;
  int NuggetPrice = 0;
  int FriedEggPrice = 0;
  int CokePrice = 0;
  int MilkPrice = 0;
  int CheesePrice = 0;
  int SteakPrice = 0;
  int PigPrice = 0;
  int SausagePrice = 0;
  int BeePrice = 0;
  int HoneyPrice = 0;
  int CandlePrice = 0;
  int HoneyCakePrice = 0;
  int Room_1_Price = 0;
  int Room_2_Price = 0;
  int Room_3_Price = 0;
  int Room_4_Price = 0;

  int EggBrownBasePrice = 5;
  int ChickenBrownBasePrice = 6;
  int NuggetBasePrice = 8;
  int FriedEggBasePrice = 20;
  int CokeBasePrice = 10;
  int Room_1_BasePrice = 10;
  int Room_2_BasePrice = 20;
  int Room_3_BasePrice = 30;
  int Room_4_BasePrice = 50;
  int PigBasePrice = 1;
  int SausageBasePrice = 3;
  int MilkBasePrice = 2;
  int CheeseBasePrice = 4;
  int SteakBasePrice = 5;
  int BeeBasePrice = 3;
  int HoneyBasePrice = 2;
  int CandleBasePrice = 4;
  int HoneyCakeBasePrice = 5;

  int currentLevel = 0;
  int unlockedLv = 0;
  // Keeps the current scene instead of opening the saved one (editing a level directly).
  bool isDebug = false;

  DataManager() = default;
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  template <class B>
  static void Reflect(B& b);

  void OnCreate() override;

  void Load();
  void LoadLastScene();
  void Save();
  void SaveLastScene();
  void UpdateGameData();

  [[nodiscard]] bool GetLevelPassed(int levelIndex) const;
  void SetLevelPassed(int levelIndex);
  void SetLevelUnlocked(int index);
  [[nodiscard]] bool GetIfLevelUnlocked(int index) const;
  void SetOffineMoneyForLevel(int levelIndex);
  [[nodiscard]] int GetOfflineMoneyDurationForLevel(int levelIndex) const;
  [[nodiscard]] bool GetCustomizeItemStatus(CustomizeType type, int index) const;
  void SetCustomizeItemStatus(CustomizeType type, int index);
  [[nodiscard]] int GetSelectedCustomize(CustomizeType type) const;
  void SetSelectedCustomize(CustomizeType type, int index);

  // The walking-speed bonus of a speed upgrade level.
  [[nodiscard]] static int SpeedBonusForLevel(int level);

 private:
};

template <class B>
void DataManager::Reflect(B& b) {
  b.Field("m_isSoundOff", &DataManager::m_isSoundOff);
  b.Field("m_isVibrationOff", &DataManager::m_isVibrationOff);
  b.Field("buildLvIndex", &DataManager::buildLvIndex);
  b.Field("currentMoney", &DataManager::currentMoney);
  b.Field("walkingSpeed", &DataManager::walkingSpeed);
  b.Field("lightCapacity", &DataManager::lightCapacity);
  b.Field("heavyCapacity", &DataManager::heavyCapacity);
  b.Field("WalkingSpeedBase", &DataManager::WalkingSpeedBase);
  b.Field("HeavyCapacityBase", &DataManager::HeavyCapacityBase);
  b.Field("LightCapacityBase", &DataManager::LightCapacityBase);
  b.Field("WalkingSpeedLvMargin", &DataManager::WalkingSpeedLvMargin);
  b.Field("CapacityBase", &DataManager::CapacityBase);
  b.Field("capacity", &DataManager::capacity);
  b.Field("HelperWalkingSpeedBase", &DataManager::HelperWalkingSpeedBase);
  b.Field("HelperWalkingSpeedLvMargin", &DataManager::HelperWalkingSpeedLvMargin);
  b.Field("HelperCapacityBase", &DataManager::HelperCapacityBase);
  b.Field("helperWalkingSpeed", &DataManager::helperWalkingSpeed);
  b.Field("helperCapacity", &DataManager::helperCapacity);
  b.Field("EggPrice", &DataManager::EggPrice);
  b.Field("ChickenPrice", &DataManager::ChickenPrice);
  b.Field("KFCPrice", &DataManager::KFCPrice);
  b.Field("EggBrownPrice", &DataManager::EggBrownPrice);
  b.Field("ChickenBrownPrice", &DataManager::ChickenBrownPrice);
  b.Field("NuggetPrice", &DataManager::NuggetPrice);
  b.Field("FriedEggPrice", &DataManager::FriedEggPrice);
  b.Field("CokePrice", &DataManager::CokePrice);
  b.Field("MilkPrice", &DataManager::MilkPrice);
  b.Field("CheesePrice", &DataManager::CheesePrice);
  b.Field("SteakPrice", &DataManager::SteakPrice);
  b.Field("PigPrice", &DataManager::PigPrice);
  b.Field("SausagePrice", &DataManager::SausagePrice);
  b.Field("BeePrice", &DataManager::BeePrice);
  b.Field("HoneyPrice", &DataManager::HoneyPrice);
  b.Field("CandlePrice", &DataManager::CandlePrice);
  b.Field("HoneyCakePrice", &DataManager::HoneyCakePrice);
  b.Field("Room_1_Price", &DataManager::Room_1_Price);
  b.Field("Room_2_Price", &DataManager::Room_2_Price);
  b.Field("Room_3_Price", &DataManager::Room_3_Price);
  b.Field("Room_4_Price", &DataManager::Room_4_Price);
  b.Field("EggBrownBasePrice", &DataManager::EggBrownBasePrice);
  b.Field("ChickenBrownBasePrice", &DataManager::ChickenBrownBasePrice);
  b.Field("NuggetBasePrice", &DataManager::NuggetBasePrice);
  b.Field("FriedEggBasePrice", &DataManager::FriedEggBasePrice);
  b.Field("CokeBasePrice", &DataManager::CokeBasePrice);
  b.Field("Room_1_BasePrice", &DataManager::Room_1_BasePrice);
  b.Field("Room_2_BasePrice", &DataManager::Room_2_BasePrice);
  b.Field("Room_3_BasePrice", &DataManager::Room_3_BasePrice);
  b.Field("Room_4_BasePrice", &DataManager::Room_4_BasePrice);
  b.Field("PigBasePrice", &DataManager::PigBasePrice);
  b.Field("SausageBasePrice", &DataManager::SausageBasePrice);
  b.Field("MilkBasePrice", &DataManager::MilkBasePrice);
  b.Field("CheeseBasePrice", &DataManager::CheeseBasePrice);
  b.Field("SteakBasePrice", &DataManager::SteakBasePrice);
  b.Field("BeeBasePrice", &DataManager::BeeBasePrice);
  b.Field("HoneyBasePrice", &DataManager::HoneyBasePrice);
  b.Field("CandleBasePrice", &DataManager::CandleBasePrice);
  b.Field("HoneyCakeBasePrice", &DataManager::HoneyCakeBasePrice);
  b.Field("currentLevel", &DataManager::currentLevel);
  b.Field("unlockedLv", &DataManager::unlockedLv);
  b.Field("isDebug", &DataManager::isDebug);
  b.Operation("Save", &DataManager::Save);
  b.Operation("SaveLastScene", &DataManager::SaveLastScene);
  b.Operation("UpdateGameData", &DataManager::UpdateGameData);
}

}  // namespace game
