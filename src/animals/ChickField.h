// ChickField: the chick pen. Queued chicks (BornChick, called from content such as a
// hatcher's animation event) hatch one every hatchingTime seconds; each chick grows up after
// DataManager::ChickGrowthTime and is replaced by a chicken that joins the chicken pen
// (ChickenField::AddChicken) and walks into it over transformA and transformB. The hint bubble
// shows while no chick is queued. In presentation mode (isCreative) BornChick spawns a few
// free-walking chicks at once that never grow.
#pragma once

#include <vector>

#include "base/CountLimits.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace game {

class ChickenField;

class ChickField : public engine::Component {
  HAYSTACK_COMPONENT(ChickField)

 public:
  engine::Handle<engine::GameObject> chickAppearPoint;
  engine::Handle<engine::GameObject> ChickObj;
  engine::Handle<engine::GameObject> ChickenObj;
  std::vector<engine::Handle<engine::GameObject>> Chicks;
  int pendingChicks = 0;
  int hatchingTime = 3;
  engine::Handle<ChickenField> chickenField;
  engine::Handle<engine::GameObject> transformA;
  engine::Handle<engine::GameObject> transformB;
  engine::Handle<engine::GameObject> bubble;
  bool isBubbleShowing = true;
  bool isCreative = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("chickAppearPoint", &ChickField::chickAppearPoint);
    b.Field("ChickObj", &ChickField::ChickObj);
    b.Field("ChickenObj", &ChickField::ChickenObj);
    b.Field("Chicks", &ChickField::Chicks);
    b.Field("pendingChicks", &ChickField::pendingChicks, engine::Count(kMostChickens));
    b.Field("hatchingTime", &ChickField::hatchingTime);
    b.Field("chickenField", &ChickField::chickenField);
    b.Field("transformA", &ChickField::transformA);
    b.Field("transformB", &ChickField::transformB);
    b.Field("bubble", &ChickField::bubble);
    b.Field("isBubbleShowing", &ChickField::isBubbleShowing);
    b.Field("isCreative", &ChickField::isCreative);
    b.Operation("BornChick", &ChickField::BornChick);
    b.Operation("ChickAppear", &ChickField::ChickAppear);
    b.Operation("BornPhysicChick", &ChickField::BornPhysicChick);
  }

  void OnStart() override;
  void OnEnable() override;

  void BornChick();
  void ChickAppear();
  void BornPhysicChick();
  // Called by a chick that has grown up.
  void ChickGrowth(engine::GameObject& chick);

 private:
  engine::GameObject& SpawnChick();
  engine::Routine HatchingCoro();

  engine::RoutineHandle hatching_;
};

}  // namespace game
