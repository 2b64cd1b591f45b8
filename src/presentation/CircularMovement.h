#pragma once
// CircularMovement: a character walking round and round a centre (the parent's position with
// `isParentCenter`). It is placed on its circle at `startAngle` when created; StartWalking
// sets its "Walk" animation and from then on every frame it advances `angularSpeed` degrees
// per second along the circle, facing where it goes.

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class CircularMovement : public engine::Component {
  HAYSTACK_COMPONENT(CircularMovement)

 public:
  float startAngle = 0.0f;
  float angle = 0.0f;
  float angularSpeed = 0.0f;
  float radius = 1.0f;
  engine::Vec3 center{0.0f};
  bool shouldStart = false;
  bool isParentCenter = false;

  // The centre used without a parent centre.
  static constexpr engine::Vec3 kDefaultCenter{0.0f, 0.0f, -1.57f};

  template <class B>
  static void Reflect(B& b) {
    b.Field("startAngle", &CircularMovement::startAngle);
    b.Field("angle", &CircularMovement::angle);
    b.Field("angularSpeed", &CircularMovement::angularSpeed);
    b.Field("radius", &CircularMovement::radius);
    b.Field("center", &CircularMovement::center);
    b.Field("shouldStart", &CircularMovement::shouldStart);
    b.Field("isParentCenter", &CircularMovement::isParentCenter);
    b.Operation("StartWalking", &CircularMovement::StartWalking);
  }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void StartWalking();

  // The point of the circle at `degrees`.
  [[nodiscard]] engine::Vec3 PointAt(float degrees) const;
};

}  // namespace game
