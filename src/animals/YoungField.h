// YoungField: the field of a herd's young (the piglet field, the calf field). Its young
// animals (YoungAnimal) grow up into herd animals that walk into adultField over
// transformA and transformB. Young come three ways:
// - hatched: queued by BornYoung, or one per item taken from the hatchInput stack (piglet
//   items the player brings), one every hatchingTime seconds at AppearPoint, tumbling in
//   under physics when tumbleIn is set; the hint bubble shows while none is queued;
// - born on a birth place and walking out of it (AddYoung, counted at once);
// - a free one, when the herd is down to its last animal (AddFakeYoung).
// The number of young is saved, keyed by the scene and the field, whenever it changes, and
// restored around SavedAppearPoint when the scene starts (each with a fresh growth time).
// Above MaxYoung the oldest young animal makes room.
//
// A grown animal goes home through SendHome; the young-bee field (LittleBeeField) sends
// its bees to their bee field instead and keeps its own saved count.
#pragma once

#include <string>
#include <vector>

#include "animals/HerdKind.h"
#include "base/CountLimits.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "stations/Receiver.h"

namespace game {

class HerdField;

class YoungField : public engine::Component {
  HAYSTACK_COMPONENT(YoungField)

 public:
  HerdKind kind = HerdKind::Pig;
  engine::Handle<engine::GameObject> AppearPoint;
  engine::Handle<engine::GameObject> SavedAppearPoint;
  engine::Handle<engine::GameObject> YoungObj;
  engine::Handle<engine::GameObject> AdultObj;
  std::vector<engine::Handle<engine::GameObject>> Youngs;
  int pendingYoung = 0;
  float hatchingTime = 0.1f;
  engine::Handle<Receiver> hatchInput;
  bool tumbleIn = false;
  engine::Handle<HerdField> adultField;
  engine::Handle<engine::GameObject> transformA;
  engine::Handle<engine::GameObject> transformB;
  engine::Handle<engine::GameObject> bubble;
  bool isBubbleShowing = true;
  int MaxYoung = 30;

  template <class B>
  static void Reflect(B& b) {
    b.Field("kind", &YoungField::kind);
    b.Field("AppearPoint", &YoungField::AppearPoint);
    b.Field("SavedAppearPoint", &YoungField::SavedAppearPoint);
    b.Field("YoungObj", &YoungField::YoungObj);
    b.Field("AdultObj", &YoungField::AdultObj);
    b.Field("Youngs", &YoungField::Youngs);
    b.Field("pendingYoung", &YoungField::pendingYoung, engine::Count(kMostChickens));
    b.Field("hatchingTime", &YoungField::hatchingTime);
    b.Field("hatchInput", &YoungField::hatchInput);
    b.Field("tumbleIn", &YoungField::tumbleIn);
    b.Field("adultField", &YoungField::adultField);
    b.Field("transformA", &YoungField::transformA);
    b.Field("transformB", &YoungField::transformB);
    b.Field("bubble", &YoungField::bubble);
    b.Field("isBubbleShowing", &YoungField::isBubbleShowing);
    b.Field("MaxYoung", &YoungField::MaxYoung, engine::Count(kMostChickens));
    b.Operation("BornYoung", &YoungField::BornYoung);
    b.Operation("YoungAppear", &YoungField::YoungAppear);
    b.Operation("AddFakeYoung", &YoungField::AddFakeYoung);
  }

  void OnStart() override;
  void OnEnable() override;

  void BornYoung();
  void YoungAppear();
  void AddFakeYoung();
  // A young animal that walks in at the appear point (the free one, a hatched bee): counted.
  engine::GameObject* AddWalkingYoung();
  // A newborn that walks in from a birth place: counted from its birth.
  void AddYoung(engine::GameObject& young);
  // Called by a young animal that has grown up.
  void YoungGrowth(engine::GameObject& young);
  // Sends a grown animal into the adult field, in over transformA and transformB.
  virtual void SendHome(engine::GameObject& adult);

  [[nodiscard]] int YoungCount() const;
  [[nodiscard]] virtual std::string CountKey() const;

 protected:
  // Whether a young one coming in is saved at once; otherwise the count is written only when
  // one grows up.
  bool savesNewcomers_ = true;

 private:
  void AddSavedYoung();
  engine::GameObject* Spawn(const engine::Handle<engine::GameObject>& point, bool scatter);
  engine::Routine HatchingCoro();
  void SaveCount();
  void DropDeadEntries();

  engine::RoutineHandle hatching_;
};

}  // namespace game
