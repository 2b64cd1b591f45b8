// AnimalControl: a plain farm animal (cow or sheep), a FarmAnimal without animations. It
// wanders on every navigation area, can be made to flee (StartCrazy) but never starts
// fleeing by itself, and is caught by contact like a chicken, except that a full stack only
// shows the stack-full indicator. It never becomes ready by itself: content sets isReady
// where the animal may be caught.
#pragma once

#include <span>

#include "animals/FarmAnimal.h"
#include "engine/FieldCodec.h"
#include "engine/Routine.h"

namespace game {

enum class AnimalType : int { Cow = 0, Sheep = 1 };

class AnimalControl : public FarmAnimal {
  HAYSTACK_COMPONENT(AnimalControl)

 public:
  AnimalType animalType = AnimalType::Cow;
  float walkingSpeed = 2.5f;
  float acceleration = 5.0f;
  float turningSpeed = 100.0f;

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
  void OnTriggerExit(engine::Collider& other) override;
  void OnContact(engine::Collider& other) override;

 private:
  [[nodiscard]] Gait GaitOf() const override;
  engine::Routine Settle() override;
};

}  // namespace game

template <>
struct engine::EnumTraits<game::AnimalType> {
  static std::span<const engine::EnumEntry> Entries();
};
