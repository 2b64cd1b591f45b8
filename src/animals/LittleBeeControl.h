// LittleBeeControl: a young bee in its young-bee field. It stands up over half a second,
// then wanders the field on the navigation mesh, nibbling between legs; the player coming
// close makes it scurry about for 10 s. Young bees cannot be caught. After its growth time
// (LittleBeeGrowthTime + 0-9 s) it grows: the field turns it into a bee that flies home.
//
// Standing up -> wandering <-> panicking (10 s) -> grown.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

class LittleBeeField;

class LittleBeeControl : public engine::Component {
  HAYSTACK_COMPONENT(LittleBeeControl)

 public:
  float searchRadius = 5.0f;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  bool isReady = false;
  bool IsCrazy = false;
  engine::Handle<engine::GameObject> player;
  // Content calls it "LittleBeeField", the name of its type.
  engine::Handle<LittleBeeField> ownField;

  template <class B>
  static void Reflect(B& b) {
    b.Field("searchRadius", &LittleBeeControl::searchRadius);
    b.Field("agent", &LittleBeeControl::agent);
    b.Field("animator", &LittleBeeControl::animator);
    b.Field("isReady", &LittleBeeControl::isReady);
    b.Field("IsCrazy", &LittleBeeControl::IsCrazy);
    b.Field("player", &LittleBeeControl::player);
    b.Field("LittleBeeField", &LittleBeeControl::ownField);
    b.Operation("Walk", &LittleBeeControl::Walk);
    b.Operation("GrowthUp", &LittleBeeControl::GrowthUp);
    b.Operation("StartCrazy", &LittleBeeControl::StartCrazy);
    b.Operation("StopCrazy", &LittleBeeControl::StopCrazy);
  }

  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetField(LittleBeeField& field);
  void Walk();
  void GrowthUp();
  void StartCrazy();
  void StopCrazy();

 private:
  enum class Doing { Nothing, StandingUp, Wandering, Panicking };
  engine::Routine StandUp();
  engine::Routine Wander();
  engine::Routine Panic();
  engine::Routine RoutineFor(Doing doing);
  void Begin(Doing doing);
  void CrossFade(const char* state);

  Doing doing_ = Doing::Nothing;
  engine::RoutineHandle running_;
};

}  // namespace game
