// HerdField: a fenced field of pigs or cows. It builds its herd when the scene starts (from
// the saved count, or the kind's start-up size), turns feed from its input stack into its
// product (piglet items for pigs, milk for cows) at 0.03 per animal per second, keeps the
// herd under MaxAnimals (the oldest makes room) and saves the herd size, keyed by the scene
// and the field, whenever it changes. Cows lying on birth places (awayCount) stay counted,
// so a restart brings them back into the field.
//
// While the herd is down to its last animal every animal is uncatchable; a field with a
// young field to top up from (cows) then asks it for one free young animal after
// topUpTime seconds, one request at a time.
#pragma once

#include <string>
#include <vector>

#include "animals/HerdKind.h"
#include "base/CountLimits.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/present/ParticleEffect.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"

namespace game {

class YoungField;

// The shared part; content places a PigField or a CowField.
class HerdField : public engine::Component {
 public:
  HerdKind kind;
  engine::Handle<Receiver> CornFeed;
  engine::Handle<FinishProduct> ProductShelf;
  engine::Handle<FinishProduct> SecondProductShelf;
  engine::Handle<engine::GameObject> AppearPoint;
  // Animals created when nothing is saved; below 0, the kind's own (4 pigs, 10 cows).
  int StartupAnimals = -1;
  engine::Handle<engine::GameObject> AnimalObj;
  engine::Handle<engine::GameObject> ProductObj;
  std::vector<engine::Handle<engine::GameObject>> Animals;
  engine::Handle<engine::GameObject> Door;
  engine::Handle<engine::GameObject> PathWay;
  engine::Handle<engine::GameObject> DoorWood;
  bool isAllUncatchable = false;
  bool isDoorAvailable = false;
  bool fakeNum = false;
  int MaxAnimals = 30;
  engine::Handle<YoungField> youngField;
  float topUpTime = 10.0f;
  bool topUpPending = false;
  int awayCount = 0;
  bool isInSpeedUp = false;
  engine::Handle<engine::ParticleEffect> SpeedUpEffect;

  float eatingMarign = 0.03f;
  float eatingCount = 0.0f;
  bool isInProduction = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("CornFeed", &HerdField::CornFeed);
    b.Field("ProductShelf", &HerdField::ProductShelf);
    b.Field("SecondProductShelf", &HerdField::SecondProductShelf);
    b.Field("AppearPoint", &HerdField::AppearPoint);
    b.Field("StartupAnimals", &HerdField::StartupAnimals);
    b.Field("AnimalObj", &HerdField::AnimalObj);
    b.Field("ProductObj", &HerdField::ProductObj);
    b.Field("Animals", &HerdField::Animals);
    b.Field("Door", &HerdField::Door);
    b.Field("PathWay", &HerdField::PathWay);
    b.Field("DoorWood", &HerdField::DoorWood);
    b.Field("isAllUncatchable", &HerdField::isAllUncatchable);
    b.Field("isDoorAvailable", &HerdField::isDoorAvailable);
    b.Field("fakeNum", &HerdField::fakeNum);
    b.Field("MaxAnimals", &HerdField::MaxAnimals, engine::Count(kMostChickens));
    b.Field("youngField", &HerdField::youngField);
    b.Field("topUpTime", &HerdField::topUpTime);
    b.Field("topUpPending", &HerdField::topUpPending);
    b.Field("awayCount", &HerdField::awayCount);
    b.Field("isInSpeedUp", &HerdField::isInSpeedUp);
    b.Field("SpeedUpEffect", &HerdField::SpeedUpEffect);
    b.Field("eatingMarign", &HerdField::eatingMarign);
    b.Field("eatingCount", &HerdField::eatingCount);
    b.Field("isInProduction", &HerdField::isInProduction);
    b.Operation("AddStartUp", &HerdField::AddStartUp);
    b.Operation("BornProduct", &HerdField::BornProduct);
    b.Operation("SetUncatchable", &HerdField::SetUncatchable);
    b.Operation("SetCatchable", &HerdField::SetCatchable);
    b.Operation("SetCatchAvaviable", &HerdField::SetCatchAvaviable);
    b.Operation("StartRVSpeedUp", &HerdField::StartRVSpeedUp);
    b.Operation("StopRVSpeedUp", &HerdField::StopRVSpeedUp);
    b.Operation("AddBackYoung", &HerdField::AddBackYoung);
  }

  explicit HerdField(HerdKind herdKind) : kind(herdKind) {}

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;

  void AddStartUp();
  void BornProduct();
  void AddAnimal(engine::GameObject& animal);
  void AnimalBeingCaught(engine::GameObject& animal);
  // A caught cow lies on a birth place (+1) or gets up to walk home (-1): it stays counted.
  void CountAway(int change);
  void SetUncatchable();
  void SetCatchable();
  void SetCatchAvaviable();
  void StartRVSpeedUp();
  void StopRVSpeedUp();
  void AddBackYoung();

  // Fewer than two animals: the last one stays.
  [[nodiscard]] bool CheckIfLast() const { return HerdSize() < 2; }
  [[nodiscard]] int HerdSize() const;
  [[nodiscard]] int FeedCount() const;
  // The store key of this field's herd size.
  [[nodiscard]] std::string CountKey() const;

 private:
  engine::Routine Production();
  void SaveCount();
  void DropDeadEntries();
  // The last-animal rule, after the herd shrank or was built.
  void GuardLast();

  engine::RoutineHandle production_;
};

}  // namespace game
