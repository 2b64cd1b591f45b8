#pragma once
// The dance studio. Front desks (FrontDesk) of each style send students (Student) to queue;
// the player standing at a desk picks the front one up into the line that follows the player
// (Player.followedStudents). Walking onto a free dance spot (DanceZone) of a dancing room
// (DancingRoom) sends the first follower of the spot's style there; it dances for the spot's
// time in step with the room's tutor (Tutor), then the room pays its price into its money
// zone. Afterwards the student leaves by the level's exit, or first buys a drink at a coke
// shelf or sits at an egg table (EggTable) for fried eggs. A room's level lives in the level
// manager's per-level store; an upgrade pad (RoomUpgradePad) sells the next level, which shows
// more decoration and raises the price (RoomPrice.h).
//
// DancingRoom: one room of one style, its tutor, its spots and its money zone.

#include <vector>

#include "customers/MoneyZone.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "progression/LevelManger.h"
#include "studio/StudioEnums.h"

namespace game {

class DanceZone;
class Tutor;

class DancingRoom : public engine::Component {
  HAYSTACK_COMPONENT(DancingRoom)

 public:
  DanceType danceType = DanceType::Blue;
  engine::Handle<Tutor> tutor;
  std::vector<engine::Handle<DanceZone>> danceZones;
  int dancingCount = 0;
  int price = 0;
  engine::Handle<MoneyZone> moneyZone;
  std::string danceName;
  UpgradeType upgradeType = UpgradeType::Room_1_Price;
  int roomLevel = 0;
  std::vector<engine::Handle<engine::GameObject>> Upgrades;
  engine::Handle<engine::GameObject> upgradeEffect;
  engine::Handle<LevelManger> levelManger;
  StudentLookDirection _studentLookDirection = StudentLookDirection::Forward;

  static constexpr double kLevelUpEffectDelay = 1.0;
  static constexpr double kUpgradeEffectLife = 10.0;

  template <class B>
  static void Reflect(B& b);

  void OnCreate() override;
  void OnStart() override;

  void SetLevelStatus(bool withEffect);
  void LevelUp();
  void LevelUpEffect();
  void StartDancing();
  void StopDancing();
  void AddMoney();
  void TutorDanceComplete();

  // The style's base price in the game data, and the price the current level pays.
  [[nodiscard]] int BasePrice() const;
  void RefreshPrice();

 private:
  // The decoration of a level (1-based); past the end of the list the last one.
  [[nodiscard]] engine::GameObject* DecorationFor(int level) const;
};

template <class B>
void DancingRoom::Reflect(B& b) {
  b.Field("danceType", &DancingRoom::danceType);
  b.Field("tutor", &DancingRoom::tutor);
  b.Field("danceZones", &DancingRoom::danceZones);
  b.Field("dancingCount", &DancingRoom::dancingCount);
  b.Field("price", &DancingRoom::price);
  b.Field("moneyZone", &DancingRoom::moneyZone);
  b.Field("danceName", &DancingRoom::danceName);
  b.Field("upgradeType", &DancingRoom::upgradeType);
  b.Field("roomLevel", &DancingRoom::roomLevel);
  b.Field("Upgrades", &DancingRoom::Upgrades);
  b.Field("upgradeEffect", &DancingRoom::upgradeEffect);
  b.Field("levelManger", &DancingRoom::levelManger);
  b.Field("_studentLookDirection", &DancingRoom::_studentLookDirection);
  b.Operation("LevelUp", &DancingRoom::LevelUp);
  b.Operation("LevelUpEffect", &DancingRoom::LevelUpEffect);
  b.Operation("StartDancing", &DancingRoom::StartDancing);
  b.Operation("StopDancing", &DancingRoom::StopDancing);
  b.Operation("AddMoney", &DancingRoom::AddMoney);
  b.Operation("TutorDanceComplete", &DancingRoom::TutorDanceComplete);
}

}  // namespace game
