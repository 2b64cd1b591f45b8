#pragma once
// DirectionArrow: the arrow at the player's feet that points to the next goal (the section
// manager and the tutorial start it). After every frame's updates, while started, the arrow
// body stands at the player and looks at the target; once the player is within `minDistance`
// of the target the arrow hides and, when asked for feedback, tells the section manager
// (its "TargetPosArrived" operation).

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "player/Player.h"

namespace game {

class DirectionArrow : public engine::Component {
  HAYSTACK_COMPONENT(DirectionArrow)

 public:
  engine::Handle<engine::GameObject> arrowBody;
  engine::Handle<engine::GameObject> currentTarget;
  float minDistance = 3.0f;
  bool isStarted = false;
  bool needFeedback = false;
  engine::Handle<Player> player;
  engine::Handle<engine::Component> sectionManager;

  template <class B>
  static void Reflect(B& b) {
    b.Field("arrowBody", &DirectionArrow::arrowBody);
    b.Field("currentTarget", &DirectionArrow::currentTarget);
    b.Field("minDistance", &DirectionArrow::minDistance);
    b.Field("isStarted", &DirectionArrow::isStarted);
    b.Field("needFeedback", &DirectionArrow::needFeedback);
    b.Field("player", &DirectionArrow::player);
    b.Field("sectionManager", &DirectionArrow::sectionManager);
    b.Operation("StopPointing", &DirectionArrow::StopPointing);
    b.Operation("TargetArrive", &DirectionArrow::TargetArrive);
  }

  void OnStart() override;
  void OnLateFrame() override;

  // `sectionManger` may be null: the one already known is kept.
  void StartPointTarget(engine::GameObject& target, engine::Component* sectionManger, bool feedback);
  void StopPointing();
  void TargetArrive();

 private:
  void FindPlayer();
};

}  // namespace game
