#include "animals/AnimalMoves.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace game {

using engine::Vec3;

namespace {

// A hop lasts 1-3 s and turns at 3-8 rad/s, drawn anew each time, so animals sharing a box
// never move in step.
constexpr float kMoveHopMin = 1.0f;
constexpr float kMoveHopMax = 3.0f;
constexpr float kMoveHopTurnMin = 3.0f;
constexpr float kMoveHopTurnMax = 8.0f;
// The walk into a pen: turning rate (rad/s), and the two legs' durations (s): through the
// door, then to the spot inside.
constexpr float kMoveHouseTurnRate = 5.0f;
constexpr float kMoveHouseLegTimes[2] = {3.0f, 2.0f};

}  // namespace

Vec3 RandomPointInside(engine::Component& owner, const engine::BoxCollider& box) {
  engine::Random& random = owner.engine().random();
  // A uniform point of the box, in its own unit cube (-0.5 to 0.5 on each axis).
  const Vec3 local(random.Range(-0.5f, 0.5f) * box.size.x, random.Range(-0.5f, 0.5f) * box.size.y,
                   random.Range(-0.5f, 0.5f) * box.size.z);
  return box.transform().TransformPoint(local);
}

void TurnOwnerTowards(engine::Component& owner, const Vec3& direction, float maxRadians) {
  Vec3 flat(direction.x, 0.0f, direction.z);
  if (glm::length(flat) < 1e-5f) return;
  owner.transform().RotateTowards(engine::LookRotation(glm::normalize(flat)), glm::degrees(maxRadians));
}

engine::Routine HopInsideBox(engine::Component& owner, const engine::BoxCollider& box) {
  engine::Random& random = owner.engine().random();
  engine::Transform& self = owner.transform();
  Vec3 target = RandomPointInside(owner, box);
  target.y = self.Position().y;
  const Vec3 start = self.Position();
  const float total = random.Range(kMoveHopMin, kMoveHopMax);
  float t = 0.0f;
  while (t < total) {
    const float dt = owner.time().deltaTime;
    TurnOwnerTowards(owner, target - self.Position(), dt * random.Range(kMoveHopTurnMin, kMoveHopTurnMax));
    self.SetPosition(glm::mix(start, target, t / total));
    t += dt;
    co_await engine::WaitForEndOfFrame();
  }
  self.SetPosition(target);
}

engine::Routine WalkIntoPen(engine::Component& owner, Vec3 pointA, Vec3 pointB) {
  engine::Transform& self = owner.transform();
  const Vec3 legs[2][2] = {{self.Position(), pointA}, {pointA, pointB}};
  for (int leg = 0; leg < 2; ++leg) {
    const Vec3 start = legs[leg][0];
    const Vec3 target = legs[leg][1];
    const float duration = kMoveHouseLegTimes[leg];
    float t = 0.0f;
    while (t < duration) {
      const float dt = owner.time().deltaTime;
      TurnOwnerTowards(owner, target - self.Position(), kMoveHouseTurnRate * dt);
      self.SetPosition(glm::mix(start, target, std::min(t / duration, 1.0f)));
      t += dt;
      co_await engine::NextFrame();
    }
    self.SetPosition(target);
  }
}

}  // namespace game
