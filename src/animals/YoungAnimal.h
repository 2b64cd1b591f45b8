// YoungAnimal: a young farm animal (a piglet, a calf) that cannot be caught and grows up.
// Given its young field (SetField) it schedules its growing up (growthTime plus a whole
// number of seconds below growthJitter), then either walks at once or, when it came in
// tumbling under physics (tumbles), lies where it fell for 2 to 5 s, stands up over half a
// second, is put on the navigation mesh and only then walks. It wanders on the animals'
// area with short rests, panics for 10 s (three times as fast, no rests) when the player
// comes into its trigger volume, and once grown hands itself to its field, panicking or not.
// A newborn calf first walks 1.5 m out of its birth place (JustBorn). One that stands up
// (standsUp: young bees) takes its half second to stand before its first walk even when it
// did not tumble in.
//
// Every young farm animal (piglets, calves, young bees) reuses it: content sets the timings.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

class YoungField;

class YoungAnimal : public engine::Component {
  HAYSTACK_COMPONENT(YoungAnimal)

 public:
  static constexpr float kPanicSpeedFactor = 3.0f;
  static constexpr double kPanicSeconds = 10.0;
  // How far (m, towards world -z) and how long (s) a newborn walks out of its birth place.
  static constexpr float kWalkOutDistance = 1.5f;
  static constexpr float kWalkOutSeconds = 2.0f;

  float searchRadius = 5.0f;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  bool isReady = false;
  bool IsCrazy = false;
  engine::Handle<engine::GameObject> player;
  engine::Handle<YoungField> youngField;
  float growthTime = 60.0f;
  int growthJitter = 10;
  bool tumbles = false;
  bool standsUp = false;
  float lieMin = 2.0f;
  float lieMax = 5.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("searchRadius", &YoungAnimal::searchRadius);
    b.Field("agent", &YoungAnimal::agent);
    b.Field("animator", &YoungAnimal::animator);
    b.Field("isReady", &YoungAnimal::isReady);
    b.Field("IsCrazy", &YoungAnimal::IsCrazy);
    b.Field("player", &YoungAnimal::player);
    b.Field("youngField", &YoungAnimal::youngField);
    b.Field("growthTime", &YoungAnimal::growthTime);
    b.Field("growthJitter", &YoungAnimal::growthJitter);
    b.Field("tumbles", &YoungAnimal::tumbles);
    b.Field("standsUp", &YoungAnimal::standsUp);
    b.Field("lieMin", &YoungAnimal::lieMin);
    b.Field("lieMax", &YoungAnimal::lieMax);
    b.Operation("StartWalk", &YoungAnimal::StartWalk);
    b.Operation("Walk", &YoungAnimal::Walk);
    b.Operation("GrowthUp", &YoungAnimal::GrowthUp);
    b.Operation("StartCrazy", &YoungAnimal::StartCrazy);
    b.Operation("StopCrazy", &YoungAnimal::StopCrazy);
  }

  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void PlayerEntered(engine::GameObject& other);
  void SetField(YoungField& field);
  // Stands up (tumbled in) and walks.
  void StartWalk();
  void Walk();
  void GrowthUp();
  void StartCrazy();
  void StopCrazy();
  // A newborn: walks out of its birth place, then joins `field`'s young.
  void JustBorn(YoungField& field);

 private:
  engine::Routine StandUp();
  engine::Routine WalkOut(engine::Handle<YoungField> field);
  engine::Routine Roam(bool panic);
  // Moves onto the nearest point of the mesh, so the agent starts where it can walk.
  void PlaceOnMesh();

  engine::RoutineHandle roaming_;
  // Standing up: switched off and on, it stands up anew.
  bool standing_ = false;
};

}  // namespace game
