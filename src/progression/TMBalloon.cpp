/*
 * Flies a balloon down to a point, opens its crate there and sends the balloon away. MoveIn starts
 * BalloonMovementCo, which glides down, detaches the crate, calls OpenBox, glides up and schedules
 * the removal of both. OpenBox creates the items and starts one Fall for each, which moves the
 * item by hand and enables its ResourcesItem at the end. Those routines are started on the
 * balloon's component, so it has to outlive them.
 */
#include "progression/TMBalloon.h"

#include <algorithm>

#include "engine/Engine.h"
#include "frame/GameManager.h"
#include "player/ResourcesItem.h"
#include "stations/FinishProduct.h"
#include "trucks/TruckControl.h"

namespace game {

void TMBalloon::MoveIn(engine::Vec3 pos, int num) {
  numOfPro = num;
  targetPos = pos;
  // Ten units above the goal at kSpeed 10 makes a descent of one second.
  transform().SetPosition(pos + engine::Vec3(0.0f, 10.0f, 0.0f));
  StartCoroutine(BalloonMovementCo(pos));
}

engine::Routine TMBalloon::Glide(engine::Vec3 goal) {
  const engine::Vec3 from = transform().Position();
  const float distance = glm::length(goal - from);
  float t = 0.0f;
  // The distance test avoids a division by zero when already at the goal; the last line then sets
  // the exact position.
  while (t < 1.0f && distance > 1e-4f) {
    t = std::min(1.0f, t + kSpeed / distance * time().fixedDeltaTime);
    transform().SetPosition(from + (goal - from) * t);
    co_await engine::WaitForStep();
  }
  transform().SetPosition(goal);
}

engine::Routine TMBalloon::BalloonMovementCo(engine::Vec3 to) {
  co_await Glide(to);
  // The crate stays on the ground; the balloon goes back up.
  if (engine::GameObject* box = Box.Get()) box->transform().SetParent(transform().Parent());
  OpenBox();
  const engine::Vec3 here = transform().Position();
  // 30 is a height in the world, not a climb from the landing point.
  co_await Glide(engine::Vec3(here.x, 30.0f, here.z));
  if (engine::GameObject* box = Box.Get()) engine().Destroy(*box, 1.0);
  // The delay alone outlasts the two seconds a Fall takes.
  engine().Destroy(gameObject(), 3.0);
}

std::vector<ResourcesType> TMBalloon::DropKinds() const {
  std::vector<ResourcesType> kinds;
  // Repeats are kept on purpose of the draw: two trucks for one kind double its chance.
  for (const TruckControl* truck : engine().FindComponents<TruckControl>()) kinds.push_back(truck->goodsType);
  if (!kinds.empty()) return kinds;
  for (const FinishProduct* stack : engine().FindComponents<FinishProduct>()) {
    if (stack->isSellable) kinds.push_back(stack->finishProductType);
  }
  return kinds;
}

void TMBalloon::OpenBox() {
  const std::vector<ResourcesType> kinds = DropKinds();
  const GameManager* gm = engine().FindComponent<GameManager>();
  if (kinds.empty() || gm == nullptr) return;
  const engine::GameObject* box = Box.Get();
  const engine::Vec3 crate = box != nullptr ? box->transform().Position() : targetPos;
  engine::Random& random = engine().random();
  for (int i = 0; i < numOfPro; ++i) {
    const ResourcesType kind = kinds[static_cast<std::size_t>(random.Range(0, static_cast<int>(kinds.size())))];
    const engine::GameObject* source = gm->OutputFor(kind);
    // A skipped kind still uses up one of numOfPro, so fewer items may land.
    if (source == nullptr) continue;
    const engine::Vec3 at = crate + engine::Vec3(random.Range(-1.0f, 1.0f), 1.5f + random.Range(0.0f, 1.0f),
                                                 random.Range(-1.0f, 1.0f));
    engine::GameObject& item = engine().Instantiate(*source, at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Not loose until it has landed.
    if (ResourcesItem* loose = item.GetComponent<ResourcesItem>()) loose->SetEnabled(false);
    const engine::Vec3 spread(random.Range(-2.5f, 2.5f), 0.0f, random.Range(-2.5f, 2.5f));
    StartCoroutine(Fall(&item, engine::Vec3(at.x, targetPos.y + 0.3f, at.z) + spread));
  }
}

// The item is held by handle and looked up again after each wait, since it may be destroyed
// meanwhile.
engine::Routine TMBalloon::Fall(engine::Handle<engine::GameObject> item, engine::Vec3 ground) {
  // Thrown out of the crate, it drops under gravity onto its spot and lies still.
  const engine::GameObject* start = item.Get();
  if (start == nullptr) co_return;
  const engine::Vec3 from = start->transform().Position();
  constexpr float kDropTime = 0.8f;
  float t = 0.0f;
  while (t < kDropTime) {
    t = std::min(kDropTime, t + time().fixedDeltaTime);
    const float k = t / kDropTime;
    engine::GameObject* o = item.Get();
    if (o == nullptr) co_return;
    engine::Vec3 p = from + (ground - from) * k;
    // The squared term speeds up the drop and the last term adds a small toss that is zero at both
    // ends. From 2.0 to 0.3, halfway in time gives 2.0 - 0.425 + 0.375 = 1.95.
    p.y = from.y + (ground.y - from.y) * k * k + 1.5f * k * (1.0f - k);
    o->transform().SetPosition(p);
    co_await engine::WaitForStep();
  }
  // The remaining 1.2 s bring the total to kPickUpAfter, which must stay above kDropTime.
  co_await engine::WaitForSeconds(kPickUpAfter - kDropTime);
  if (engine::GameObject* o = item.Get()) {
    if (ResourcesItem* loose = o->GetComponent<ResourcesItem>()) loose->SetEnabled(true);
  }
}

}  // namespace game
