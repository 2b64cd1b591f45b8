// A stand-in walker for content and headless runs while the real player does not exist yet:
// each physics step it moves its object over the ground plane by the joystick deflection
// (horizontal -> +X, vertical -> +Z) at `speed` metres per second, optionally facing the way
// it goes. Counts its steps moved so a dump shows that it ran.
#pragma once

#include <span>

#include "engine/Component.h"
#include "engine/FieldCodec.h"

namespace engine {

enum class MoveSpace { World, Local };

template <>
struct EnumTraits<MoveSpace> {
  static std::span<const EnumEntry> Entries();
};

class DebugMover final : public Component {
  HAYSTACK_COMPONENT(DebugMover)
 public:
  float speed = 3.0f;
  bool faceMovement = true;
  MoveSpace space = MoveSpace::World;
  int stepsMoved = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &DebugMover::speed);
    b.Field("faceMovement", &DebugMover::faceMovement);
    b.Field("space", &DebugMover::space);
    b.Field("stepsMoved", &DebugMover::stepsMoved);
    b.Operation("Stop", &DebugMover::Stop);
  }

  void Stop() { speed = 0.0f; }
  void OnStep() override;
};

}  // namespace engine
