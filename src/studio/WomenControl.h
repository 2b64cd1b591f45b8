// WomenControl: the receptionist at a front desk. Every 4 to 15 s she picks one of calling
// (the phone in her hand), idling and typing; a new pick turns her toward the desk's screen
// (typing) or the hall (otherwise) and sets the move's trigger.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "studio/StudioEnums.h"

namespace game {

class WomenControl : public engine::Component {
  HAYSTACK_COMPONENT(WomenControl)

 public:
  engine::Handle<engine::Animator> animator;
  SecretaryMovement secretaryMovement = SecretaryMovement::Idle;
  SecretaryMovement secretaryMovement_New = SecretaryMovement::Idle;
  engine::Handle<engine::GameObject> phone;
  float targetAngle = 180.0f;

  static constexpr float kTypingYaw = 150.0f;
  static constexpr float kHallYaw = 180.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("animator", &WomenControl::animator);
    b.Field("secretaryMovement", &WomenControl::secretaryMovement);
    b.Field("secretaryMovement_New", &WomenControl::secretaryMovement_New);
    b.Field("phone", &WomenControl::phone);
    b.Field("targetAngle", &WomenControl::targetAngle);
  }

  void OnStart() override;
  void OnEnable() override;

  // Switches to a move: the phone shows only while calling.
  void ChangeMovement(SecretaryMovement movement);

  engine::Routine WorkMovement();

 private:
  engine::Routine TurnToTarget();
  engine::RoutineHandle work_;
};

}  // namespace game
