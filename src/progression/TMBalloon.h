// TMBalloon: the balloon of a drop. It floats down onto the landing point with its crate,
// leaves the crate there, rises away and is gone. The crate opens and scatters the drop's
// items: each of a kind a truck of the farm asks for (or, with no trucks, one its sellable
// stacks give); a kind without an item template in the game manager is skipped. The items
// tumble to the ground and can be picked up two seconds after they were released.
#pragma once

#include <vector>

#include "base/ResourcesType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {

class TMBalloon : public engine::Component {
  HAYSTACK_COMPONENT(TMBalloon)

 public:
  static constexpr float kSpeed = 10.0f;
  static constexpr double kPickUpAfter = 2.0;

  engine::Vec3 targetPos{0.0f};
  int numOfPro = 0;
  engine::Handle<engine::GameObject> Box;

  template <class B>
  static void Reflect(B& b) {
    b.Field("targetPos", &TMBalloon::targetPos);
    b.Field("numOfPro", &TMBalloon::numOfPro);
    b.Field("Box", &TMBalloon::Box);
    b.Operation("OpenBox", &TMBalloon::OpenBox);
  }

  void MoveIn(engine::Vec3 pos, int num);
  void OpenBox();
  // The kinds the crate may hold in this scene: the trucks' goods, else the sellable stacks'.
  [[nodiscard]] std::vector<ResourcesType> DropKinds() const;

 private:
  engine::Routine BalloonMovementCo(engine::Vec3 to);
  engine::Routine Glide(engine::Vec3 goal);
  engine::Routine Fall(engine::Handle<engine::GameObject> item, engine::Vec3 ground);
};

}  // namespace game
