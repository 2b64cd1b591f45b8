// ChainFollower: a figure that walks behind another in the player's line of followers (the
// dance studio's students). The player (one layer down from the studio) keeps the line and
// tells each follower whom to walk behind; the studio's student implements it.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ChainFollower {
 public:
  virtual ~ChainFollower() = default;
  virtual void SetFollowObject(engine::GameObject& followObj) = 0;
};

}  // namespace game
