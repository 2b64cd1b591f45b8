// HerdAnimal: one pig or cow of a herd field, a FarmAnimal on the animals' navigation area.
// It wanders with long rests (a pig sleeps in one of two poses or stands idle, a cow sits),
// flees while the player is inside its alert sphere, and is caught when the player's body
// bumps into it, onto the carried stack (a full one shows the stack-full indicator). A pig
// grown from a piglet, a cow grown from a calf and a cow back from a birth place walk into
// their field first (MoveToField); it counts them from the moment they set off.
#pragma once

#include "animals/FarmAnimal.h"
#include "animals/HerdKind.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {

class HerdField;

class HerdAnimal : public FarmAnimal {
  HAYSTACK_COMPONENT(HerdAnimal)

 public:
  HerdKind kind = HerdKind::Pig;
  engine::Handle<HerdField> herdField;

  template <class B>
  static void Reflect(B& b) {
    b.Field("kind", &HerdAnimal::kind);
    b.Field("searchRadius", &HerdAnimal::searchRadius);
    b.Field("agent", &HerdAnimal::agent);
    b.Field("animator", &HerdAnimal::animator);
    b.Field("IsCrazy", &HerdAnimal::IsCrazy);
    b.Field("player", &HerdAnimal::player);
    b.Field("isBeingCaught", &HerdAnimal::isBeingCaught);
    b.Field("isReady", &HerdAnimal::isReady);
    b.Field("herdField", &HerdAnimal::herdField);
    b.Field("isUncatchable", &HerdAnimal::isUncatchable);
    b.Field("IsLastShown", &HerdAnimal::IsLastShown);
    b.Field("LastIndicator", &HerdAnimal::LastIndicator);
    b.Field("LastObj", &HerdAnimal::LastObj);
    b.Field("isInInvicible", &HerdAnimal::isInInvicible);
    b.Operation("StartCrazy", &HerdAnimal::StartCrazy);
    b.Operation("StopCrazy", &HerdAnimal::StopCrazy);
    b.Operation("UnInvisible", &HerdAnimal::UnInvisible);
    b.Operation("AddLast", &HerdAnimal::AddLast);
    b.Operation("RemoveLast", &HerdAnimal::RemoveLast);
  }

  // A resting pig's pose for a draw v in [0, 1): "Sleep_1" below 0.3, "Sleep_2" below 0.6,
  // "Idle" otherwise; sleeping poses fade in over a second.
  struct RestPose {
    const char* state;
    float fade;
  };
  [[nodiscard]] static RestPose PigRestPose(float v);

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnContact(engine::Collider& other) override;

  // Joins `field` and wanders there.
  void SetupAnimal(HerdField& field);
  // Counts itself into `field` at once and walks in over the two points.
  void MoveToField(HerdField& field, const engine::Vec3& pointA, const engine::Vec3& pointB);
  // Leaves the play (a birth place takes it off the carried stack): no sequences, no body.
  void LieDown();

 private:
  [[nodiscard]] Gait GaitOf() const override;
  engine::Routine Settle() override;
  engine::Routine ResumeOwnActivity() override;
  void ShowRest() override;
  void LeavePen() override;

  engine::Routine MoveHouseCoro(engine::Handle<HerdField> field, engine::Vec3 pointA, engine::Vec3 pointB);

  struct House {
    engine::Handle<HerdField> field;
    engine::Vec3 pointA{0.0f};
    engine::Vec3 pointB{0.0f};
  };
  House house_;
};

}  // namespace game
