// ChickControl: one chick. It starts walking 2 to 4 seconds after hatching, wanders on the
// animals' area with short rests, panics for 10 seconds (three times as fast, no rests) when
// the player comes into its trigger volume, and after the growth time hands itself to its
// chick field to become a chicken, panicking or not. Chicks without a field (presentation
// mode) never grow.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

class ChickField;

class ChickControl : public engine::Component {
  HAYSTACK_COMPONENT(ChickControl)

 public:
  static constexpr float kPanicSpeedFactor = 3.0f;
  static constexpr double kPanicSeconds = 10.0;

  float searchRadius = 5.0f;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  bool isReady = false;
  bool IsCrazy = false;
  engine::Handle<engine::GameObject> player;
  engine::Handle<ChickField> chickField;
  bool isPhysic = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("searchRadius", &ChickControl::searchRadius);
    b.Field("agent", &ChickControl::agent);
    b.Field("animator", &ChickControl::animator);
    b.Field("isReady", &ChickControl::isReady);
    b.Field("IsCrazy", &ChickControl::IsCrazy);
    b.Field("player", &ChickControl::player);
    b.Field("chickField", &ChickControl::chickField);
    b.Field("isPhysic", &ChickControl::isPhysic);
    b.Operation("StartWalk", &ChickControl::StartWalk);
    b.Operation("Walk", &ChickControl::Walk);
    b.Operation("GrowthUp", &ChickControl::GrowthUp);
    b.Operation("StartCrazy", &ChickControl::StartCrazy);
    b.Operation("StopCrazy", &ChickControl::StopCrazy);
  }

  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void PlayerEntered(engine::GameObject& other);
  void SetField(ChickField& field);
  void StartWalk();
  void Walk();
  void GrowthUp();
  void StartCrazy();
  void StopCrazy();

 private:
  // Wander (rests between walks) or panic run (straight on to the next point).
  engine::Routine Roam(bool panic);

  engine::RoutineHandle roaming_;
};

}  // namespace game
