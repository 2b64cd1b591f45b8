// The level manager's store of older upgrade kinds, and the upgrades it applies when the
// level starts.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "frame/DataManager.h"
#include "progression/LevelManger.h"
#include "progression/ScenePlayer.h"
#include "progression/UpgradeEffect.h"

namespace game {

namespace {

// KeyFor returns a reference, so its fallback for a value outside the enum has to outlive the
// call.
const std::string kNoLevelStoreKey;
constexpr double kUpgradeLabelSeconds = 4.0;

// Gives the text of the label that floats up after an upgrade. Price kinds get no text, and
// ExecuteUpdate returns before the label for them.
const char* LabelFor(UpgradeType type) {
  switch (type) {
    case UpgradeType::Unlock_SkateBoard: return "New Equipment";
    case UpgradeType::Player_Speed: return "SPEED UP";
    case UpgradeType::Player_Capacity: return "CARRY MORE";
    default: return "";
  }
}

}  // namespace

// Keys that begin with fileName belong to one level; the speed, capacity and skateboard keys leave
// it out, so every level shares them. This has to run once fileName is set and before KeyFor is
// used, since KeyFor hands out these members.
void LevelManger::BuildUpgradeKeys() {
  timeKey = fileName + std::string(saved::kTimeSuffix);
  playSpeedKey = std::string(saved::kLevelSpeed);
  playCapacityKey = std::string(saved::kLevelCapacity);
  unlockSkateboardKey = std::string(saved::kLevelSkateboard);
  friedeggKey = fileName + std::string(saved::kFriedEggPriceSuffix);
  cokeKey = fileName + std::string(saved::kCokePriceSuffix);
  room_1 = fileName + std::string(saved::kRoomPriceSuffix) + "1";
  room_2 = fileName + std::string(saved::kRoomPriceSuffix) + "2";
  room_3 = fileName + std::string(saved::kRoomPriceSuffix) + "3";
  room_4 = fileName + std::string(saved::kRoomPriceSuffix) + "4";
}

void LevelManger::ApplySavedUpgrades() {
  // Every level starts the player with what its saved upgrade levels give, with or without an
  // upgrade manager of its own; a capacity the content gives the game data still applies.
  DataManager* data = engine().registry().Get<DataManager>();
  // Refreshed before the player is looked up, so the game data is brought up to date even in a
  // scene without a player.
  if (data != nullptr) data->UpdateGameData();
  Player* p = FindScenePlayer(engine());
  if (p == nullptr) return;
  p->SetInitalUpgradeData();
  // A capacity of 0 leaves the player with what SetInitalUpgradeData gave.
  if (data != nullptr && data->capacity > 0) p->UpdateCapacity();
}

// Returns a reference to the manager's own key, so it is valid only as long as the manager. A new
// upgrade kind needs a case here, or it falls through to the key that stores nothing.
const std::string& LevelManger::KeyFor(UpgradeType type) const {
  switch (type) {
    case UpgradeType::Unlock_SkateBoard: return unlockSkateboardKey;
    case UpgradeType::Player_Speed: return playSpeedKey;
    case UpgradeType::Player_Capacity: return playCapacityKey;
    case UpgradeType::Coke_Price: return cokeKey;
    case UpgradeType::FriedEgg_Price: return friedeggKey;
    case UpgradeType::Room_1_Price: return room_1;
    case UpgradeType::Room_2_Price: return room_2;
    case UpgradeType::Room_3_Price: return room_3;
    case UpgradeType::Room_4_Price: return room_4;
  }
  return kNoLevelStoreKey;
}

// Returns the saved level, where 0 means not upgraded. With needExcute, a level other than 0 also
// has its effect applied again, without the label that marks a fresh upgrade.
int LevelManger::GetUpgradeStatus(UpgradeType type, bool needExcute) {
  const int level = CheckUpgradeKey(KeyFor(type));
  if (level != 0 && needExcute) ExecuteUpdate(type, false);
  return level;
}

void LevelManger::SetUpgradeStatus(UpgradeType type, int level, bool needExcute) {
  const std::string& key = KeyFor(type);
  if (key.empty()) return;
  // Stored before the effect runs, so whatever the effect reads from the store is already the new
  // level. Level 0 is stored too but applies nothing.
  SetUpgradeKey(key, level);
  if (level != 0 && needExcute) ExecuteUpdate(type, true);
}

// The form of SetUpgradeStatus that content calls with JSON. A bad kind or level is reported with
// the object's path and changes nothing; the checks run from the outer shape inwards, so each read
// relies on the one before it.
void LevelManger::SetUpgradeStatusFromContent(const engine::Json& argument) {
  const auto refuse = [this](const std::string& why) {
    engine().diagnostics().Report(engine::DiagnosticCategory::Scheduling,
                                  "LevelManger.SetUpgradeStatus on \"" + gameObject().Path() + "\": " + why);
  };
  if (!argument.is_object() || !argument.contains("type") || !argument["type"].is_string()) {
    refuse("expected {\"type\": an upgrade kind, \"level\": a whole number, \"needExcute\": true or false}");
    return;
  }
  const std::string name = argument["type"].get<std::string>();
  const auto entries = engine::EnumTraits<UpgradeType>::Entries();
  // The name must match exactly, case included: "Player_Speed" finds the entry with value 1.
  const auto entry = std::find_if(entries.begin(), entries.end(), [&](const engine::EnumEntry& e) { return e.name == name; });
  if (entry == entries.end()) {
    refuse("\"" + name + "\" is no upgrade kind");
    return;
  }
  const engine::Json level = argument.value("level", engine::Json());
  // The range is checked in 64 bits before narrowing to int, so 3000000000 is refused instead of
  // wrapping to another level. A fraction such as 2.5 already fails the integer test.
  if (!level.is_number_integer() || level.get<std::int64_t>() < 0 || level.get<std::int64_t>() > std::numeric_limits<int>::max()) {
    refuse("\"level\" must be a whole number from 0");
    return;
  }
  // Optional: when missing or not a boolean it counts as false and is not refused.
  const engine::Json execute = argument.value("needExcute", engine::Json(false));
  SetUpgradeStatus(static_cast<UpgradeType>(entry->value), static_cast<int>(level.get<std::int64_t>()),
                   execute.is_boolean() && execute.get<bool>());
}

// Brings the game data up to date, then has the player take up the changed value. isJustUpgrade
// tells a fresh upgrade, which shows a label, from a saved one being applied again.
void LevelManger::ExecuteUpdate(UpgradeType type, bool isJustUpgrade) {
  if (DataManager* data = engine().registry().Get<DataManager>()) data->UpdateGameData();
  Player* p = FindScenePlayer(engine());
  if (p == nullptr) return;
  switch (type) {
    case UpgradeType::Player_Capacity: p->UpdateCapacity(); break;
    case UpgradeType::Player_Speed: p->UpdateSpeed(); break;
    case UpgradeType::Unlock_SkateBoard:
      p->ChangeOutlook(PlayerOutlook::Skateboard);
      p->UpdateSpeed();
      break;
    // The price kinds change nothing on the player, so they end here, after the game data has been
    // refreshed.
    default: return;
  }
  if (!isJustUpgrade) return;
  const engine::GameObject* label = upgradeEffect.Get();
  if (label == nullptr) return;
  // The referenced label serves as a template: a copy appears at the player with the template's
  // rotation, follows the player as its target and is destroyed after four seconds.
  engine::GameObject& copy = engine().Instantiate(*label, p->transform().Position(), label->transform().Rotation());
  if (auto* effect = copy.GetComponent<UpgradeEffect>()) effect->SetTargetAndText(&p->gameObject(), LabelFor(type));
  engine().Destroy(copy, kUpgradeLabelSeconds);
}

// Applies the three player upgrades again from their saved levels, skipping those at 0. The prices
// are left out because ExecuteUpdate has no player effect for them.
void LevelManger::CheckUpgradeStatus() {
  for (UpgradeType type : {UpgradeType::Player_Speed, UpgradeType::Player_Capacity, UpgradeType::Unlock_SkateBoard}) {
    GetUpgradeStatus(type, true);
  }
}

void LevelManger::SetUpgradeKey(const std::string& key, int level) { engine().store().SetInt(key, level); }

// An empty key and a key never saved both read as level 0.
int LevelManger::CheckUpgradeKey(const std::string& key) const {
  return key.empty() ? 0 : engine().store().GetInt(key, 0);
}

}  // namespace game
