// SavedKeys: the keys of the saved-state store, each written once. A save outlives every
// version of the game that wrote it, so a key never changes its spelling (misspelt ones
// included); code reads and writes through these names only.
//
// Some keys are families: a prefix and a number (per level), or a scene's name and a
// suffix and a number (per unlock index); the helpers beside them build the full key.
#pragma once

#include <string>
#include <string_view>

#include "base/UpgradeEnums.h"

namespace game::saved {

// Settings and the game data.
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kVibration = "Vibration";
inline constexpr std::string_view kCurrentMoney = "currentMoney";
inline constexpr std::string_view kLastBuildIndex = "lastbuildindex";
// The debug panel's game speed.
inline constexpr std::string_view kGameSpeed = "gameSpeed";
// 1: the debug panel shows (a tester's setting; absent for players).
inline constexpr std::string_view kDebugPanel = "debugPanel";

// The moment (local clock text) the player last quit or sent the game to the background;
// read and deleted when the player is back.
inline constexpr std::string_view kDataQuit = "dataquit";

// Per level n (prefix + n).
inline constexpr std::string_view kLevelPassed = "passed";
inline constexpr std::string_view kLevelUnlocked = "levelunlock";
inline constexpr std::string_view kOfflineSince = "timestring";

// Customisation: the category's name + the item's index (owned), or + this (selected).
inline constexpr std::string_view kSelectedSuffix = "selected";

// The player's upgrade levels, shared by every level.
inline constexpr std::string_view kSpeedLevel = "speedKey";
inline constexpr std::string_view kHeavyCapacityLevel = "heavycapactiykey";
inline constexpr std::string_view kLightCapacityLevel = "lightcapacitykey";
inline constexpr std::string_view kSkateboard = "skateboardKey";
inline constexpr std::string_view kTrolley = "trolleyKey";
inline constexpr std::string_view kLiftfork = "liftforkKey";

// The map's buttons: prefix + the 1-based button (absent locked, 1 newly opened, 0 opened).
inline constexpr std::string_view kMapUnlock = "unlock_";

// The level manager's own store of older upgrade kinds: shared by every level...
inline constexpr std::string_view kLevelSkateboard = "unlockSkateboardKey";
inline constexpr std::string_view kLevelSpeed = "playSpeedKey";
inline constexpr std::string_view kLevelCapacity = "playCapacityKey";
// ...and per level: the scene's name + suffix.
inline constexpr std::string_view kTimeSuffix = "timeKey";
inline constexpr std::string_view kCokePriceSuffix = "cokeKey";
inline constexpr std::string_view kFriedEggPriceSuffix = "friedeggKey";
inline constexpr std::string_view kRoomPriceSuffix = "room_";  // + the room, 1 to 4

// The default key of each upgrade's level.
[[nodiscard]] inline std::string_view UpgradeLevelKey(UpgradeTypeFM type) {
  switch (type) {
    case UpgradeTypeFM::Speed: return kSpeedLevel;
    case UpgradeTypeFM::HeavyCapacity: return kHeavyCapacityLevel;
    case UpgradeTypeFM::LightCapacity: return kLightCapacityLevel;
    case UpgradeTypeFM::Skateboard: return kSkateboard;
    case UpgradeTypeFM::Trolley: return kTrolley;
    case UpgradeTypeFM::Liftfork: return kLiftfork;
  }
  return kSpeedLevel;
}

// A level's unlock record: the scene's name + suffix, then + the unlock index.
inline constexpr std::string_view kUnlockStateSuffix = "unlockindex";
inline constexpr std::string_view kUnlockRemainSuffix = "unlockremainKey";

// A delivery truck's open order: prefix + the truck's name = the items still missing. Gone
// once the order is filled.
inline constexpr std::string_view kTruckOrder = "truckorder";

// A herd and its young, each field apart: the scene's name + "/" + the field object's name +
// "/" + the suffix (FieldKey), so two fields, or two farms, never share a count.
inline constexpr std::string_view kPigCountSuffix = "pignum";
inline constexpr std::string_view kPigletCountSuffix = "littlepignum";
inline constexpr std::string_view kCowCountSuffix = "cownum";
inline constexpr std::string_view kCalfCountSuffix = "littlecownum";
// A chicken pen that keeps its flock apart (a later farm's pen).
inline constexpr std::string_view kChickenCountSuffix = "chickennum";

[[nodiscard]] inline std::string FieldKey(std::string_view scene, std::string_view field, std::string_view suffix) {
  return std::string(scene) + "/" + std::string(field) + "/" + std::string(suffix);
}

// When the black-market car's offer was last taken (the local clock's text form), per level:
// the scene's name + suffix. The offer rests five minutes after it.
inline constexpr std::string_view kBlackMarketRestSuffix = "blackmarkettaken";
// The same for the free bonus offers: the scene's name + "rvchest" for the money chest, and
// + "rvspeedup" + the speed-up's kind (0 player, 1 helpers, 2 crafting).
inline constexpr std::string_view kChestRestSuffix = "rvchest";
inline constexpr std::string_view kSpeedUpRestSuffix = "rvspeedup";

// Bees, per field (prefix + the field's number): the swarm's size, the young bees of a
// young-bee field, and the bees waiting in a hatcher (prefix + the hatcher's number).
inline constexpr std::string_view kBeeCount = "Beenum";
inline constexpr std::string_view kLittleBeeCount = "littleBeenum";
inline constexpr std::string_view kHatcherQueue = "beehatcherqueue";
// A sectioned level's current section: prefix + the level's name (1-based; absent is 1).
inline constexpr std::string_view kSection = "section";
// Time away and timed events.
// 1 once the first collect of offline income (the tip) was made.
inline constexpr std::string_view kOfflineFirstTip = "offlineincomefirsttip";
// The moment the last balloon drop was taken, as the local clock's text (the same form as
// "timestring" + n; not a binary date) ...
inline constexpr std::string_view kDropTaken = "LastTMOpen";
// ... and 1 while a drop is ready and not taken.
inline constexpr std::string_view kDropReady = "TM_Ready";
// The customisation menu's last tab: 1 hats, 2 clothes, 3 tools (0 never opened).
inline constexpr std::string_view kLastCustomizeTab = "lasttab_customize";
// A free bonus's name + this: the moment it was last granted (local clock text); it waits
// five minutes from then. Names: "phoneorder" (the doubled phone-order payout), "offline"
// (a farm's doubled offline income), "customize" (a bonus item of the customisation menu).
inline constexpr std::string_view kFreeBonusSuffix = "freebonus";

// prefix + n, the key of a numbered family.
[[nodiscard]] inline std::string Numbered(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n);
}

// prefix + a name (a truck's), the key of a named family.
[[nodiscard]] inline std::string Named(std::string_view prefix, std::string_view name) {
  return std::string(prefix) + std::string(name);
}

}  // namespace game::saved
