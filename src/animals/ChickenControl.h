// ChickenControl: one chicken of a pen. It wanders on the animals' navigation area (area 4),
// flees while the player is inside its alert sphere, and is caught when the player's body
// bumps into it (onto the player's carried stack, unless the stack is full, in which case it
// turns passable until the player leaves). A chicken grown from a chick walks into its pen
// first (MoveToChickenField); a sold one mills about on the truck bed (OnTruck).
//
// Every switch of behaviour first stops the chicken's running sequences, so at most one of
// wander, flee, move house and truck runs at a time. Mesh queries go through the shared
// planning budget (AnimalNavigation) so a big flock re-plans over several frames.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class ChickenField;

class ChickenControl : public engine::Component {
  HAYSTACK_COMPONENT(ChickenControl)

 public:
  static constexpr float kFleeSpeedFactor = 5.0f;
  // Where the last-chicken indicator floats, relative to the chicken.
  static constexpr engine::Vec3 kLastOffset{0.0f, 3.0f, -1.0f};

  float searchRadius = 5.0f;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  bool IsCrazy = false;
  engine::Handle<engine::GameObject> player;
  bool isBeingCaught = false;
  bool isReady = false;
  engine::Handle<ChickenField> chickenField;
  engine::Handle<engine::BoxCollider> truckArea;
  bool isUncatchable = false;
  bool IsLastShown = false;
  engine::Handle<engine::GameObject> LastIndicator;
  engine::Handle<engine::GameObject> LastObj;
  bool isInInvicible = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("searchRadius", &ChickenControl::searchRadius);
    b.Field("agent", &ChickenControl::agent);
    b.Field("animator", &ChickenControl::animator);
    b.Field("IsCrazy", &ChickenControl::IsCrazy);
    b.Field("player", &ChickenControl::player);
    b.Field("isBeingCaught", &ChickenControl::isBeingCaught);
    b.Field("isReady", &ChickenControl::isReady);
    b.Field("chickenField", &ChickenControl::chickenField);
    b.Field("truckArea", &ChickenControl::truckArea);
    b.Field("isUncatchable", &ChickenControl::isUncatchable);
    b.Field("IsLastShown", &ChickenControl::IsLastShown);
    b.Field("LastIndicator", &ChickenControl::LastIndicator);
    b.Field("LastObj", &ChickenControl::LastObj);
    b.Field("isInInvicible", &ChickenControl::isInInvicible);
    b.Operation("StartCrazy", &ChickenControl::StartCrazy);
    b.Operation("StopCrazy", &ChickenControl::StopCrazy);
    b.Operation("UnInvisible", &ChickenControl::UnInvisible);
    b.Operation("AddLast", &ChickenControl::AddLast);
    b.Operation("RemoveLast", &ChickenControl::RemoveLast);
    b.Operation("Moving", &ChickenControl::Moving);
  }

  void OnCreate() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnContact(engine::Collider& other) override;

  void SetupChicken(ChickenField& field);
  void StartCrazy();
  void StopCrazy();
  void BeingCaught(engine::GameObject& playerObject);
  void UnInvisible();
  void AddLast();
  void RemoveLast();
  void MoveToChickenField(ChickenField& field, engine::GameObject& PointA, engine::GameObject& PointB);
  void OnTruck(engine::BoxCollider& area);
  void Moving();
  [[nodiscard]] engine::Vec3 GetRandomPointInsideCollider(const engine::BoxCollider& box);

  // The reactions, by the other object (the physics callbacks pass its collider).
  void PlayerEntered(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);
  void PlayerBumped(engine::GameObject& other);

  engine::Routine UpdateChicken();
  engine::Routine CrazyChicken();
  engine::Routine MoveHouseCoro(engine::Handle<ChickenField> field, engine::Vec3 pointA, engine::Vec3 pointB);
  engine::Routine UpdateChickenOnTruck();

 private:
  // Walks to `target` until arrival or until the time budget (distance / speed × factor) ends.
  engine::Routine WalkTo(engine::Vec3 target, float budgetFactor);
  void CrossFade(const char* state);
  void SetBodySolid(bool solid);
  // Turns the forward direction towards `direction` by at most `maxRadians`.
  void TurnTowards(const engine::Vec3& direction, float maxRadians);
};

}  // namespace game
