// ToolControl: a tool the player carries (a pitchfork, an umbrella). It sits in the hand
// while the carried stack is empty and on the back while the stack holds items; the stack
// (CollectedResources) decides which, and the tool moves itself with SetToBack.
//
// A move re-parents the tool at once to the hand or back attachment point, keeping its local
// pose, so it first jumps along with its new parent; then its local position and each local
// Euler angle slide linearly to the new pose within `moveTime` (angles one by one, not along
// the shortest rotation). Asking for the place it is already in does nothing.
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "player/HeldTool.h"

namespace game {

class ToolControl : public HeldTool {
  HAYSTACK_COMPONENT(ToolControl)

 public:
  engine::Handle<engine::GameObject> handParent;
  engine::Handle<engine::GameObject> backParent;
  // The pose in the hand: the tool's local pose when it first becomes active.
  engine::Vec3 restPos{0.0f};
  engine::Vec3 restRotation{0.0f};
  engine::Vec3 backPos{-0.2f, -0.15f, -0.2f};
  engine::Vec3 backRotation{-5.0f, 0.37f, -64.0f};
  // Tools that hang differently on the back (the umbrella) use the override pose.
  bool isUmbellra = false;
  engine::Vec3 OverideBackPos{0.0f};
  engine::Vec3 OveridebackRotation{0.0f};
  float moveTime = 0.3f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("handParent", &ToolControl::handParent);
    b.Field("backParent", &ToolControl::backParent);
    b.Field("restPos", &ToolControl::restPos);
    b.Field("restRotation", &ToolControl::restRotation);
    b.Field("backPos", &ToolControl::backPos);
    b.Field("backRotation", &ToolControl::backRotation);
    b.Field("isUmbellra", &ToolControl::isUmbellra);
    b.Field("OverideBackPos", &ToolControl::OverideBackPos);
    b.Field("OveridebackRotation", &ToolControl::OveridebackRotation);
    b.Field("moveTime", &ToolControl::moveTime);
    b.Field("IsOnBack", &ToolControl::IsOnBack);
    b.Operation("SetToBack", &ToolControl::SetToBack);
  }

  void OnCreate() override;

  void SetToBack(bool isBack) override;
  // Slides the local pose to the target within `duration` seconds, one step a frame.
  engine::Routine MoveFork(engine::Vec3 tarPos, engine::Vec3 targetRot, float duration);

  [[nodiscard]] bool IsMoving() const { return IsRunning(move_); }

 private:
  engine::RoutineHandle move_;
};

}  // namespace game
