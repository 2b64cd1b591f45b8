// BeeField: a bee field. Its swarm flies inside WalkableArea; fed with flowers (FlowerFeed)
// the field makes honey onto HoneyShelf, one jar every 33.3 / n seconds for n <= 12 bees.
// The swarm is built when the scene starts (from "Beenum" + fieldIndex, or StartupBee when
// nothing is saved), kept under MaxBee, and saved whenever a bee joins or is caught; bees
// caught onto a carried stack stay in the saved number until they leave it (CarriedAway),
// so a game ended with bees in hand gets them back in the swarm. A swarm
// down to its last bee makes it uncatchable and, FakeAddLittleBeeTime seconds later, has
// its young-bee field add a free young bee, so a field never dies out.
//
// Bees (BeeControl) report being caught; the hatcher and grown young bees send bees home
// through AddBee; bee helpers pick their bees through isAvailable / GetBee.
#pragma once

#include <vector>

#include "animals/CarriedAway.h"
#include "base/CountLimits.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/present/ParticleEffect.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"

namespace game {

class LittleBeeField;

class BeeField : public engine::Component {
  HAYSTACK_COMPONENT(BeeField)

 public:
  engine::Handle<Receiver> FlowerFeed;
  engine::Handle<FinishProduct> HoneyShelf;
  engine::Handle<engine::GameObject> BeeAppearPoint;
  int StartupBee = 4;
  engine::Handle<engine::GameObject> BeeObj;
  engine::Handle<engine::GameObject> HoneyObj;
  std::vector<engine::Handle<engine::GameObject>> Bees;
  engine::Handle<engine::GameObject> Door;
  engine::Handle<engine::GameObject> PathWay;
  engine::Handle<engine::GameObject> DoorWood;
  bool isAllUncatchable = false;
  bool isDoorAvailable = false;
  bool fakeNum = false;
  int MaxBee = 15;
  bool isInSpeedUp = false;
  engine::Handle<engine::ParticleEffect> SpeedUpEffect;
  int fieldIndex = 0;
  engine::Handle<engine::BoxCollider> WalkableArea;
  engine::Handle<LittleBeeField> littleBeeField;
  int FakeAddLittleBeeTime = 10;

  float eatingMarign = 0.03f;
  float eatingCount = 0.0f;
  bool isInProduction = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("FlowerFeed", &BeeField::FlowerFeed);
    b.Field("HoneyShelf", &BeeField::HoneyShelf);
    b.Field("BeeAppearPoint", &BeeField::BeeAppearPoint);
    b.Field("StartupBee", &BeeField::StartupBee, engine::Count(kMostChickens));
    b.Field("BeeObj", &BeeField::BeeObj);
    b.Field("HoneyObj", &BeeField::HoneyObj);
    b.Field("Bees", &BeeField::Bees);
    b.Field("Door", &BeeField::Door);
    b.Field("PathWay", &BeeField::PathWay);
    b.Field("DoorWood", &BeeField::DoorWood);
    b.Field("isAllUncatchable", &BeeField::isAllUncatchable);
    b.Field("isDoorAvailable", &BeeField::isDoorAvailable);
    b.Field("fakeNum", &BeeField::fakeNum);
    b.Field("MaxBee", &BeeField::MaxBee, engine::Count(kMostChickens));
    b.Field("isInSpeedUp", &BeeField::isInSpeedUp);
    b.Field("SpeedUpEffect", &BeeField::SpeedUpEffect);
    b.Field("fieldIndex", &BeeField::fieldIndex);
    b.Field("WalkableArea", &BeeField::WalkableArea);
    b.Field("littleBeeField", &BeeField::littleBeeField);
    b.Field("FakeAddLittleBeeTime", &BeeField::FakeAddLittleBeeTime, engine::Count(3600));
    b.Field("eatingMarign", &BeeField::eatingMarign);
    b.Field("eatingCount", &BeeField::eatingCount);
    b.Field("isInProduction", &BeeField::isInProduction);
    b.Operation("AddStartUpBee", &BeeField::AddStartUpBee);
    b.Operation("BornHoney", &BeeField::BornHoney);
    b.Operation("SetUncatchable", &BeeField::SetUncatchable);
    b.Operation("SetCatchable", &BeeField::SetCatchable);
    b.Operation("SetCatchBeeAvaviable", &BeeField::SetCatchBeeAvaviable);
    b.Operation("StartRVSpeedUp", &BeeField::StartRVSpeedUp);
    b.Operation("StopRVSpeedUp", &BeeField::StopRVSpeedUp);
    b.Operation("AddBackLittleBee", &BeeField::AddBackLittleBee);
  }

  void OnStart() override;
  void OnEnable() override;
  // After every frame's moves: a carried bee handed on (to a hatcher, a truck) leaves the
  // saved number.
  void OnLateFrame() override;

  void AddStartUpBee();
  void BornHoney();
  void AddBee(engine::GameObject& bee);
  // A bee coming home (grown, hatched, let go) flies in through the young-bee field's door,
  // or from the appear point when there is none; with no flight area it is gone.
  void FlyIn(engine::GameObject& bee);
  void BeeBeingCaught(engine::GameObject& bee);
  void SetUncatchable();
  void SetCatchable();
  void SetCatchBeeAvaviable();
  void StartRVSpeedUp();
  void StopRVSpeedUp();
  void AddBackLittleBee();

  // For bee helpers: a swarm of one bee is left alone.
  [[nodiscard]] bool isAvailable();
  // The oldest bee, or null.
  [[nodiscard]] engine::GameObject* GetBee();
  [[nodiscard]] bool CheckIfBeeStillValid(const engine::GameObject& bee) const;
  // A bee at a random place of the swarm, or null when it is empty.
  [[nodiscard]] engine::GameObject* GetRandomBee();

  [[nodiscard]] int FeedCount() const;
  [[nodiscard]] int SwarmSize() const { return static_cast<int>(Bees.size()); }

 private:
  engine::Routine BornHoneyCoro();
  void SaveCount();
  void DropDeadEntries();
  // The last-bee rule: a swarm of one is uncatchable and gets a young bee later.
  void GuardLastBee();

  engine::RoutineHandle laying_;
  CarriedAway carried_;
  int savedCount_ = -1;
};

}  // namespace game
