#pragma once
// Student: a dance-studio customer. It walks the level's navigation mesh from its desk's door
// to its queue place, follows the player in a line once picked up, walks onto a dance spot,
// dances, and then leaves by the level's exit, or first buys a drink at a coke shelf or sits
// at an egg table for fried eggs. One timed sequence (StudentFlow) checks its state every
// `NormalRefreshInterval` (every `followingRefreshInterval` while following):
//
//   Entering --arrived--> LinningUp --picked up--> Following --on a spot--> Assigned
//   Assigned --arrived--> Dancing --time up--> Leaving | DrinkCoke | EatEgg --> Leaving
//
// A walk to its queue place, a spot or a table that has not arrived after `actionWaitTime`
// checks gives up: the queue place is taken where it stands, and a spot or table is handed
// back so no one waits on a claim that cannot be kept. Its looks follow its style, chosen
// when it starts (after the desk has set the style).

#include <vector>

#include "base/ChainFollower.h"
#include "engine/Component.h"
#include "engine/FieldRange.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/Material.h"
#include "studio/StudioEnums.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Renderer;
}  // namespace engine

namespace game {

class CollectedResources;
class DanceZone;
class EggTable;
class GameManager;
class Player;
class ShelvesControl;

class Student : public engine::Component, public ChainFollower {
  HAYSTACK_COMPONENT(Student)

 public:
  DanceType danceType = DanceType::Blue;
  StudentStatus studentStatus = StudentStatus::Entering;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  engine::Vec3 targetPos{0.0f};
  engine::Handle<engine::GameObject> FollowingObject;
  float followDistance = 1.0f;
  float followingRefreshInterval = 0.1f;
  float NormalRefreshInterval = 0.5f;
  engine::Handle<DanceZone> assignedDanceZone;
  StudentLookDirection danceLookDirection = StudentLookDirection::Forward;
  engine::Vec3 doorPos{0.0f};
  // Where students leave the level; set by the desk that made it.
  engine::Handle<engine::GameObject> exitPoint;
  int actionWaitTime = 20;
  int currentWaitTime = 0;
  std::vector<engine::Handle<engine::Component>> cokeMachines;
  std::vector<engine::Handle<engine::Component>> eggTables;
  engine::Handle<ShelvesControl> targetCokeMachine;
  DrinkCokeStatus drinkCokeStatus = DrinkCokeStatus::Going;
  engine::Handle<EggTable> targetEggTable;
  EatEggStatus eatEggStatus = EatEggStatus::Going;
  engine::Handle<CollectedResources> collectedResources;
  std::vector<engine::Handle<engine::GameObject>> Outfits;
  std::vector<engine::Material> SkinsMats;
  engine::Handle<engine::Renderer> _skinnedMeshRenderer;
  engine::Handle<GameManager> gameManager;

  // After the lesson: below the first share leave at once, below the second buy a drink,
  // the rest go for eggs.
  static constexpr float kLeaveShare = 0.5f;
  static constexpr float kDrinkShare = 0.7f;
  static constexpr float kOutfitChance = 0.6f;
  static constexpr double kLeaveLife = 20.0;
  // How far either side of the exit point leaving students spread.
  static constexpr float kExitSpread = 2.0f;
  // Seconds a seated or drinking student lingers between its moves.
  static constexpr float kTableSettle = 2.0f;
  static constexpr float kDrinkReach = 1.0f;
  static constexpr float kDrinkGesture = 0.5f;
  static constexpr float kDrinkTime = 2.0f;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;

  void SetOutlook();
  void UpdateQueuePos(engine::Vec3 newPos);
  void AddToPlayerQueue(Player& player);
  void SetFollowObject(engine::GameObject& followObj) override;
  void AssignedToDanceZone(DanceZone& danceZone, StudentLookDirection studentLookDirection);
  void FinishDacing(engine::Vec3 door);
  void Leave();
  void DrinkCoke();
  void EatEgg();
  bool FindEggTable();
  void Hold();
  [[nodiscard]] bool IsFinishWalk() const;

  engine::Routine StudentFlow();

 private:
  void WalkTo(engine::Vec3 target);
  void Trigger(std::string_view name);
  void FacePoint(const engine::Vec3& point);
  void FollowStep();
  void AssignedStep();
  void EnteringStep();
  // The extra seconds the flow waits after the step (0: just the usual check interval).
  float EatEggStep();
  engine::Routine DrinkCokeStep();
  [[nodiscard]] bool AnyOpenCokeMachine() const;
  [[nodiscard]] bool AnyEggTable() const;
  [[nodiscard]] bool WalkTimedOut();

  engine::RoutineHandle flow_;
  bool leaving_ = false;
  bool unreachable_ = false;
};

template <class B>
void Student::Reflect(B& b) {
  b.Field("danceType", &Student::danceType);
  b.Field("studentStatus", &Student::studentStatus);
  b.Field("agent", &Student::agent);
  b.Field("animator", &Student::animator);
  b.Field("targetPos", &Student::targetPos);
  b.Field("FollowingObject", &Student::FollowingObject);
  b.Field("followDistance", &Student::followDistance);
  b.Field("followingRefreshInterval", &Student::followingRefreshInterval);
  b.Field("NormalRefreshInterval", &Student::NormalRefreshInterval);
  b.Field("assignedDanceZone", &Student::assignedDanceZone);
  b.Field("danceLookDirection", &Student::danceLookDirection);
  b.Field("doorPos", &Student::doorPos);
  b.Field("exitPoint", &Student::exitPoint);
  b.Field("actionWaitTime", &Student::actionWaitTime, engine::NotNegative());
  b.Field("currentWaitTime", &Student::currentWaitTime);
  b.Field("cokeMachines", &Student::cokeMachines);
  b.Field("eggTables", &Student::eggTables);
  b.Field("targetCokeMachine", &Student::targetCokeMachine);
  b.Field("drinkCokeStatus", &Student::drinkCokeStatus);
  b.Field("targetEggTable", &Student::targetEggTable);
  b.Field("eatEggStatus", &Student::eatEggStatus);
  b.Field("collectedResources", &Student::collectedResources);
  b.Field("Outfits", &Student::Outfits);
  b.Field("SkinsMats", &Student::SkinsMats);
  b.Field("_skinnedMeshRenderer", &Student::_skinnedMeshRenderer);
  b.Field("gameManager", &Student::gameManager);
  b.Operation("SetOutlook", &Student::SetOutlook);
  b.Operation("Leave", &Student::Leave);
  b.Operation("DrinkCoke", &Student::DrinkCoke);
  b.Operation("EatEgg", &Student::EatEgg);
  b.Operation("Hold", &Student::Hold);
}

}  // namespace game
