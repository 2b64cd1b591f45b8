// AnimalControl: a plain farm animal (cow or sheep) of the chicken's pattern without its
// animations. It wanders on every navigation area, can be made to flee (StartCrazy) but
// never starts fleeing by itself, and is caught by contact like a chicken, except that a
// full stack only shows the stack-full indicator. It never becomes ready by itself: content
// sets isReady where the animal may be caught.
#pragma once

#include <span>

#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

class ChickenField;

enum class AnimalType : int { Cow = 0, Sheep = 1 };

class AnimalControl : public engine::Component {
  HAYSTACK_COMPONENT(AnimalControl)

 public:
  AnimalType animalType = AnimalType::Cow;
  float searchRadius = 5.0f;
  float walkingSpeed = 2.5f;
  float acceleration = 5.0f;
  float turningSpeed = 100.0f;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  bool IsCrazy = false;
  engine::Handle<engine::GameObject> player;
  bool isBeingCaught = false;
  bool isReady = false;
  engine::Handle<ChickenField> chickenField;
  bool isUncatchable = false;
  bool IsLastShown = false;
  engine::Handle<engine::GameObject> LastIndicator;
  engine::Handle<engine::GameObject> LastObj;

  template <class B>
  static void Reflect(B& b) {
    b.Field("animalType", &AnimalControl::animalType);
    b.Field("searchRadius", &AnimalControl::searchRadius);
    b.Field("walkingSpeed", &AnimalControl::walkingSpeed);
    b.Field("acceleration", &AnimalControl::acceleration);
    b.Field("turningSpeed", &AnimalControl::turningSpeed);
    b.Field("agent", &AnimalControl::agent);
    b.Field("animator", &AnimalControl::animator);
    b.Field("IsCrazy", &AnimalControl::IsCrazy);
    b.Field("player", &AnimalControl::player);
    b.Field("isBeingCaught", &AnimalControl::isBeingCaught);
    b.Field("isReady", &AnimalControl::isReady);
    b.Field("chickenField", &AnimalControl::chickenField);
    b.Field("isUncatchable", &AnimalControl::isUncatchable);
    b.Field("IsLastShown", &AnimalControl::IsLastShown);
    b.Field("LastIndicator", &AnimalControl::LastIndicator);
    b.Field("LastObj", &AnimalControl::LastObj);
    b.Operation("StartCrazy", &AnimalControl::StartCrazy);
    b.Operation("StopCrazy", &AnimalControl::StopCrazy);
    b.Operation("AddLast", &AnimalControl::AddLast);
    b.Operation("RemoveLast", &AnimalControl::RemoveLast);
  }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnContact(engine::Collider& other) override;

  void PlayerLeft(engine::GameObject& other);
  void PlayerBumped(engine::GameObject& other);
  void StartCrazy();
  void StopCrazy();
  void BeingCaught(engine::GameObject& playerObject);
  void AddLast();
  void RemoveLast();

 private:
  engine::Routine Roam(bool flee);
};

}  // namespace game

template <>
struct engine::EnumTraits<game::AnimalType> {
  static std::span<const engine::EnumEntry> Entries();
};
