// BeeHatcher: takes bees carried to it (by the player, or a bee helper through
// DropFromHelper), queues them up to maxQueueBee along -x of FirstQueueingPoint, and every
// hatchingTime seconds has the head bee hatch a young bee into the young-bee field and fly
// home into its bee field; every propolisCount hatchings a propolis item goes to
// PropolisHolder (skipped while it is full). The label reads the queue as "n/max".
//
// Bees in the queue belong to no swarm, so the queue's length is saved ("beehatcherqueue"
// + hatcherIndex) and the hatcher queues that many bees again when the scene starts.
//
// Accepting <-> pausing (delayTime after each bee); accepting <-> full (maxQueueBee queued).
#pragma once

#include <vector>

#include "base/ResourcesType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/WorldText.h"
#include "stations/FinishProduct.h"

namespace game {

class LittleBeeField;

class BeeHatcher : public engine::Component {
  HAYSTACK_COMPONENT(BeeHatcher)

 public:
  std::vector<engine::Handle<engine::GameObject>> QueuingBees;
  int maxQueueBee = 6;
  bool isFull = false;
  int currentUsage = 0;
  engine::Handle<engine::WorldText> TextCurrent;
  ResourcesType firstType = ResourcesType::Bee;
  bool inDelay = false;
  float delayTime = 0.2f;
  int hatchingTime = 8;
  engine::Handle<engine::GameObject> HatchingPoint;
  engine::Handle<engine::GameObject> FirstQueueingPoint;
  float X_margin = 0.5f;
  engine::Handle<LittleBeeField> littleBeeField;
  engine::Handle<engine::GameObject> PropolisObj;
  engine::Handle<FinishProduct> PropolisHolder;
  int propolisCount = 1;
  int propolisCheck = 0;
  // Tells the hatchers of a level apart in the saved state.
  int hatcherIndex = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("QueuingBees", &BeeHatcher::QueuingBees);
    b.Field("maxQueueBee", &BeeHatcher::maxQueueBee, engine::Count(100));
    b.Field("isFull", &BeeHatcher::isFull);
    b.Field("currentUsage", &BeeHatcher::currentUsage);
    b.Field("TextCurrent", &BeeHatcher::TextCurrent);
    b.Field("firstType", &BeeHatcher::firstType);
    b.Field("inDelay", &BeeHatcher::inDelay);
    b.Field("delayTime", &BeeHatcher::delayTime);
    b.Field("hatchingTime", &BeeHatcher::hatchingTime, engine::Count(3600));
    b.Field("HatchingPoint", &BeeHatcher::HatchingPoint);
    b.Field("FirstQueueingPoint", &BeeHatcher::FirstQueueingPoint);
    b.Field("X_margin", &BeeHatcher::X_margin);
    b.Field("littleBeeField", &BeeHatcher::littleBeeField);
    b.Field("PropolisObj", &BeeHatcher::PropolisObj);
    b.Field("PropolisHolder", &BeeHatcher::PropolisHolder);
    b.Field("propolisCount", &BeeHatcher::propolisCount, engine::FieldRange{1.0, 1000.0});
    b.Field("propolisCheck", &BeeHatcher::propolisCheck);
    b.Field("hatcherIndex", &BeeHatcher::hatcherIndex);
    b.Operation("UpdateVacancy", &BeeHatcher::UpdateVacancy);
    b.Operation("UpdateQueue", &BeeHatcher::UpdateQueue);
    b.Operation("BeeAppear", &BeeHatcher::BeeAppear);
    b.Operation("ProposilCheck", &BeeHatcher::ProposilCheck);
    b.Operation("Undelay", &BeeHatcher::Undelay);
  }

  void OnStart() override;
  void OnEnable() override;
  void OnTriggerStay(engine::Collider& other) override;

  void CheckResources(engine::GameObject& player);
  // A bee helper hands over the first bee it carries; false when it carries none.
  bool DropFromHelper(engine::GameObject& helper);
  void CheckQueue(engine::GameObject& bee, bool isFromPlayer);
  void UpdateVacancy();
  void UpdateQueue();
  void BeeAppear();
  void ProposilCheck();
  void Undelay() { inDelay = false; }

  // Where the bee at queue place `i` waits (place 0 is the hatching point), hatcher-local.
  [[nodiscard]] engine::Vec3 WaitingPlace(int i) const;

 private:
  engine::Routine HatchingCoro();
  engine::Routine ArcTo(engine::Handle<engine::GameObject> bee, engine::Vec3 target, float speed, bool hideOnArrival,
                        bool feel);
  engine::Routine SlideTo(engine::Handle<engine::GameObject> bee, engine::Vec3 target);
  void RestoreQueue();
  void SaveQueue();
  void DropDeadEntries();
  [[nodiscard]] int QueueLength() const { return static_cast<int>(QueuingBees.size()); }

  engine::RoutineHandle hatching_;
};

}  // namespace game
