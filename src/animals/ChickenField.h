// ChickenField: a fenced chicken pen. It builds its flock when the scene starts (from the
// saved count, or StartupChicken when nothing is saved), turns feed from its input stack
// (CornFeed) into eggs laid at a random chicken and stacked on its egg shelves, keeps the
// flock under MaxChicken, and saves the flock size whenever a chicken joins or is caught.
// A saved flock larger than kMostChickens is not believed (the log says so).
// Laying is integrated every frame from the frame time (0.05 eggs per chicken per second,
// counting at most 12 chickens) instead of one timer per chicken. While the flock is down to
// one chicken every chicken of the pen is uncatchable, so a pen never empties.
//
// Content sets the templates (ChikenObj, EggObj), the stacks, the appear point, the door
// objects and chickenType; chick fields call AddChicken, chickens call ChickenBeingCaught.
#pragma once

#include <string>
#include <vector>

#include "animals/ChickenType.h"
#include "base/CountLimits.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/present/ParticleEffect.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"

namespace game {

class ChickenField : public engine::Component {
  HAYSTACK_COMPONENT(ChickenField)

 public:
  // Above this many chickens the outlines are switched off altogether.
  static constexpr int kOutlineFlockLimit = 15;

  engine::Handle<Receiver> CornFeed;
  engine::Handle<FinishProduct> EggShelf;
  engine::Handle<FinishProduct> SecondEggShelf;
  engine::Handle<engine::GameObject> chickenAppearPoint;
  int StartupChicken = 10;
  engine::Handle<engine::GameObject> ChikenObj;
  engine::Handle<engine::GameObject> EggObj;
  std::vector<engine::Handle<engine::GameObject>> Chickens;
  engine::Handle<engine::GameObject> Door;
  engine::Handle<engine::GameObject> PathWay;
  engine::Handle<engine::GameObject> DoorWood;
  bool isAllUncatchable = false;
  bool isDoorAvailable = false;
  bool fakeNum = false;
  ChickenType chickenType = ChickenType::White;
  int MaxChicken = 30;
  bool isInSpeedUp = false;
  engine::Handle<engine::ParticleEffect> SpeedUpEffect;
  // A pen of a later farm keeps its flock under its own key (scene and pen); the first
  // farm's pens share the key of their chicken kind.
  bool flockOfItsOwn = false;

  // Laying state, set when the scene starts and kept by the laying sequence.
  float eatingMarign = 0.05f;
  float eatingCount = 0.0f;
  bool isInProduction = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("CornFeed", &ChickenField::CornFeed);
    b.Field("EggShelf", &ChickenField::EggShelf);
    b.Field("SecondEggShelf", &ChickenField::SecondEggShelf);
    b.Field("chickenAppearPoint", &ChickenField::chickenAppearPoint);
    b.Field("StartupChicken", &ChickenField::StartupChicken, engine::Count(kMostChickens));
    b.Field("ChikenObj", &ChickenField::ChikenObj);
    b.Field("EggObj", &ChickenField::EggObj);
    b.Field("Chickens", &ChickenField::Chickens);
    b.Field("Door", &ChickenField::Door);
    b.Field("PathWay", &ChickenField::PathWay);
    b.Field("DoorWood", &ChickenField::DoorWood);
    b.Field("isAllUncatchable", &ChickenField::isAllUncatchable);
    b.Field("isDoorAvailable", &ChickenField::isDoorAvailable);
    b.Field("fakeNum", &ChickenField::fakeNum);
    b.Field("chickenType", &ChickenField::chickenType);
    b.Field("MaxChicken", &ChickenField::MaxChicken, engine::Count(kMostChickens));
    b.Field("isInSpeedUp", &ChickenField::isInSpeedUp);
    b.Field("SpeedUpEffect", &ChickenField::SpeedUpEffect);
    b.Field("flockOfItsOwn", &ChickenField::flockOfItsOwn);
    b.Field("eatingMarign", &ChickenField::eatingMarign);
    b.Field("eatingCount", &ChickenField::eatingCount);
    b.Field("isInProduction", &ChickenField::isInProduction);
    b.Operation("AddStartUpChicken", &ChickenField::AddStartUpChicken);
    b.Operation("BornEgg", &ChickenField::BornEgg);
    b.Operation("SetUncatchable", &ChickenField::SetUncatchable);
    b.Operation("SetCatchable", &ChickenField::SetCatchable);
    b.Operation("CheckOutline", &ChickenField::CheckOutline);
    b.Operation("SetCatchChickenAvaviable", &ChickenField::SetCatchChickenAvaviable);
    b.Operation("StartRVSpeedUp", &ChickenField::StartRVSpeedUp);
    b.Operation("StopRVSpeedUp", &ChickenField::StopRVSpeedUp);
  }

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;

  void AddStartUpChicken();
  void BornEgg();
  void AddChicken(engine::GameObject& chicken);
  void ChickenBeingCaught(engine::GameObject& chicken);
  void SetUncatchable();
  void SetCatchable();
  void CheckOutline();
  void SetCatchChickenAvaviable();
  void StartRVSpeedUp();
  void StopRVSpeedUp();

  // Feed items held by the input stack (live ones only).
  [[nodiscard]] int FeedCount() const;
  // The outline width for a flock of n chickens (n <= 15): 1.00 at 0, 0.30 at 15.
  [[nodiscard]] static float OutlineShift(int n);

 private:
  engine::Routine BornEggCoro();
  void SaveCount();
  [[nodiscard]] std::string FlockKey() const;
  void DropDeadEntries();
  [[nodiscard]] int FlockSize() const { return static_cast<int>(Chickens.size()); }

  engine::RoutineHandle laying_;
};

}  // namespace game
