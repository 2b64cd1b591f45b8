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

// Other components read and change the public fields directly, so a change lives in memory until
// Save or SaveLastScene writes it to the store. A duplicate returns from OnCreate before Load and
// never touches the saved values.
class DataManager : public engine::Component {
  HAYSTACK_COMPONENT(DataManager)

 public:

  // UpdateGameData does not use these speeds: it starts from WalkingSpeedBase.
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

  // Both flags are stored as 1 for off. A missing key reads as 0, so a new player starts with
  // sound and vibration on.
  bool m_isSoundOff = false;
  bool m_isVibrationOff = false;
  // Zero-based scene index. LoadLastScene replaces an unusable one with 1: with 4 scenes, 0 to 3
  // are kept, while 4 and -1 become 1.
  int buildLvIndex = 1;
  int currentMoney = 0;
  // Zero until the first UpdateGameData of a level scene.
  int walkingSpeed = 0;
  // Base plus upgrade level, then 13/10 with the trolley, rounded down: base 1 and level 3 give 4,
  // then 52 / 10 = 5.
  int lightCapacity = 0;
  // Base plus upgrade level, doubled by the lift fork: base 1 and level 3 give 4, then 8.
  int heavyCapacity = 0;
  // Start of the walking-speed sum. At speed level 2 the bonus is 45, so 180 becomes 225; a
  // skateboard makes it 2925 / 10 = 292.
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

  // These prices stay zero until something sets them, for example content through the bindings in
  // Reflect.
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

  // Unlike the prices above, these have non-zero defaults, which hold when content does not name
  // the field. EggPrice, ChickenPrice and KFCPrice have no base price here.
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
  // The registry is given this very object in OnCreate; a copy would carry a second set of values
  // that registry users never see.
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  template <class B>
  static void Reflect(B& b);

  // The order matters: the claim comes first so a duplicate stops early, the object is made
  // persistent before a scene load could remove it, and Load fills buildLvIndex before
  // LoadLastScene uses it.
  void OnCreate() override;
  // Quitting or going to the background saves the moment: the time away is counted from it.
  void OnAppEvent(engine::AppEvent event) override;

  // Overwrites sound, vibration, money and scene index with the stored values, so unsaved changes
  // to them are lost. Call it after the store was changed directly, because this object outlives
  // scene loads and would keep the old values.
  void Load();
  // Does nothing when isDebug is set. A corrected index is kept in buildLvIndex but not written to
  // the store.
  void LoadLastScene();
  // Leaves out buildLvIndex, which has its own call, SaveLastScene.
  void Save();
  void SaveLastScene();
  // Recomputes from the base fields each time, so repeated calls do not pile up bonuses. Call it
  // again after an upgrade level changes, or speed and capacities stay at the old level.
  void UpdateGameData();

  [[nodiscard]] bool GetLevelPassed(int levelIndex) const;
  // Passing level 3 also stamps level 4's offline clock, but only if its duration reads 0; a clock
  // already running keeps its start when level 3 is passed again. The unlocked flag is separate
  // and is not set here.
  void SetLevelPassed(int levelIndex);
  void SetLevelUnlocked(int index);
  [[nodiscard]] bool GetIfLevelUnlocked(int index) const;
  // Overwrites the stored moment with the present one, so the next duration counts from now.
  void SetOffineMoneyForLevel(int levelIndex);
  // Whole seconds since the stored moment, rounded down: 90.7 gives 90. A missing or unreadable
  // moment, or one in the future, gives 0, and the result stops at INT_MAX. Reading does not
  // restart the clock.
  [[nodiscard]] int GetOfflineMoneyDurationForLevel(int levelIndex) const;
  // The key joins category name and index, as in "Hat3"; any non-zero value counts as bought.
  [[nodiscard]] bool GetCustomizeItemStatus(CustomizeType type, int index) const;
  void SetCustomizeItemStatus(CustomizeType type, int index);
  // Returns 1 when no selection has been saved for the category.
  [[nodiscard]] int GetSelectedCustomize(CustomizeType type) const;
  void SetSelectedCustomize(CustomizeType type, int index);

  // The walking-speed bonus of a speed upgrade level.
  [[nodiscard]] static int SpeedBonusForLevel(int level);

 private:
};

// Defined in the header because the compiler needs the body wherever a new B is used. The strings
// are the names by which fields are looked up, so renaming one cuts off whatever still uses the
// old name.
template <class B>
void DataManager::Reflect(B& b) {
  b.Field("m_isSoundOff", &DataManager::m_isSoundOff);
  b.Field("m_isVibrationOff", &DataManager::m_isVibrationOff);
  b.Field("buildLvIndex", &DataManager::buildLvIndex);
  b.Field("currentMoney", &DataManager::currentMoney, engine::NotNegative());
  // A value set through this binding, or the two below, lasts only until UpdateGameData overwrites
  // it.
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
  b.Field("EggPrice", &DataManager::EggPrice, engine::NotNegative());
  b.Field("ChickenPrice", &DataManager::ChickenPrice, engine::NotNegative());
  b.Field("KFCPrice", &DataManager::KFCPrice, engine::NotNegative());
  b.Field("EggBrownPrice", &DataManager::EggBrownPrice, engine::NotNegative());
  b.Field("ChickenBrownPrice", &DataManager::ChickenBrownPrice, engine::NotNegative());
  b.Field("NuggetPrice", &DataManager::NuggetPrice, engine::NotNegative());
  b.Field("FriedEggPrice", &DataManager::FriedEggPrice, engine::NotNegative());
  b.Field("CokePrice", &DataManager::CokePrice, engine::NotNegative());
  b.Field("MilkPrice", &DataManager::MilkPrice, engine::NotNegative());
  b.Field("CheesePrice", &DataManager::CheesePrice, engine::NotNegative());
  b.Field("SteakPrice", &DataManager::SteakPrice, engine::NotNegative());
  b.Field("PigPrice", &DataManager::PigPrice, engine::NotNegative());
  b.Field("SausagePrice", &DataManager::SausagePrice, engine::NotNegative());
  b.Field("BeePrice", &DataManager::BeePrice, engine::NotNegative());
  b.Field("HoneyPrice", &DataManager::HoneyPrice, engine::NotNegative());
  b.Field("CandlePrice", &DataManager::CandlePrice, engine::NotNegative());
  b.Field("HoneyCakePrice", &DataManager::HoneyCakePrice, engine::NotNegative());
  b.Field("Room_1_Price", &DataManager::Room_1_Price, engine::NotNegative());
  b.Field("Room_2_Price", &DataManager::Room_2_Price, engine::NotNegative());
  b.Field("Room_3_Price", &DataManager::Room_3_Price, engine::NotNegative());
  b.Field("Room_4_Price", &DataManager::Room_4_Price, engine::NotNegative());
  b.Field("EggBrownBasePrice", &DataManager::EggBrownBasePrice, engine::NotNegative());
  b.Field("ChickenBrownBasePrice", &DataManager::ChickenBrownBasePrice, engine::NotNegative());
  b.Field("NuggetBasePrice", &DataManager::NuggetBasePrice, engine::NotNegative());
  b.Field("FriedEggBasePrice", &DataManager::FriedEggBasePrice, engine::NotNegative());
  b.Field("CokeBasePrice", &DataManager::CokeBasePrice, engine::NotNegative());
  b.Field("Room_1_BasePrice", &DataManager::Room_1_BasePrice, engine::NotNegative());
  b.Field("Room_2_BasePrice", &DataManager::Room_2_BasePrice, engine::NotNegative());
  b.Field("Room_3_BasePrice", &DataManager::Room_3_BasePrice, engine::NotNegative());
  b.Field("Room_4_BasePrice", &DataManager::Room_4_BasePrice, engine::NotNegative());
  b.Field("PigBasePrice", &DataManager::PigBasePrice, engine::NotNegative());
  b.Field("SausageBasePrice", &DataManager::SausageBasePrice, engine::NotNegative());
  b.Field("MilkBasePrice", &DataManager::MilkBasePrice, engine::NotNegative());
  b.Field("CheeseBasePrice", &DataManager::CheeseBasePrice, engine::NotNegative());
  b.Field("SteakBasePrice", &DataManager::SteakBasePrice, engine::NotNegative());
  b.Field("BeeBasePrice", &DataManager::BeeBasePrice, engine::NotNegative());
  b.Field("HoneyBasePrice", &DataManager::HoneyBasePrice, engine::NotNegative());
  b.Field("CandleBasePrice", &DataManager::CandleBasePrice, engine::NotNegative());
  b.Field("HoneyCakeBasePrice", &DataManager::HoneyCakeBasePrice, engine::NotNegative());
  b.Field("currentLevel", &DataManager::currentLevel);
  b.Field("unlockedLv", &DataManager::unlockedLv);
  b.Field("isDebug", &DataManager::isDebug);
  // These operations can be reached by name; Load and LoadLastScene are not offered that way.
  b.Operation("Save", &DataManager::Save);
  b.Operation("SaveLastScene", &DataManager::SaveLastScene);
  b.Operation("UpdateGameData", &DataManager::UpdateGameData);
}

}  // namespace game
