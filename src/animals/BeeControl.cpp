/*
 * Moves a bee through its activities: hopping about its flight area, flying in through a door, and
 * hopping on the truck bed. Each is a sequence that sets the position directly, so the agent stays
 * off except while the bee flees. MoveToBeeField joins the swarm, stores the route and starts the
 * flight, whose last step, SetupBee, hands over to roaming. The stored route and the truck flag
 * let ResumeOwnActivity choose which activity to start again.
 */
#include "animals/BeeControl.h"

#include "animals/AnimalMoves.h"
#include "animals/AnimalNavigation.h"
#include "animals/BeeField.h"
#include "animals/RoamLeg.h"
#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

// A new bee hovers 3-5 s before its first hop, so a swarm placed at once does not set off
// in step; between hops it hovers 1-2 s.
constexpr float kBeeSettleMin = 3.0f;
constexpr float kBeeSettleMax = 5.0f;
constexpr float kBeeHoverMin = 1.0f;
constexpr float kBeeHoverMax = 2.0f;
// On the truck bed a bee rests 3-10 s between hops.
constexpr float kBeeTruckRestMin = 3.0f;
constexpr float kBeeTruckRestMax = 10.0f;
// The bees' animator states.
constexpr const char* kBeeRun = "Run";
constexpr const char* kBeeWalk = "Walk";
constexpr const char* kBeeCaught = "Caught";

}  // namespace

void BeeControl::OnCreate() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  if (agent) agent->avoidancePriority = engine().GetService<AnimalNavigation>().NextPriority("bee");
  SetAgent(false);
}

void BeeControl::SetAgent(bool on) {
  if (agent && agent->enabled() != on) agent->SetEnabled(on);
}

FarmAnimal::Gait BeeControl::GaitOf() const {
  Gait gait;
  gait.areaMask = engine::NavArea::MaskOf(engine::NavArea::Animals);
  gait.walkState = kBeeRun;
  gait.caughtState = kBeeCaught;
  gait.passableWhenStackFull = true;
  return gait;
}

engine::Routine BeeControl::Settle() {
  co_await engine::WaitForSeconds(engine().random().Range(kBeeSettleMin, kBeeSettleMax));
  isReady = true;
}

engine::Routine BeeControl::Roam() {
  if (!isReady) co_await Settle();
  for (;;) {
    // Tested before each hop, as the area may be gone after a hover; the roaming then simply ends.
    if (!WalkableArea) co_return;
    co_await HopInsideBox(*this, *WalkableArea);
    co_await engine::WaitForSeconds(engine().random().Range(kBeeHoverMin, kBeeHoverMax));
  }
}

void BeeControl::SetupBee(BeeField& field, engine::BoxCollider& area) {
  _beeField = &field;
  WalkableArea = &area;
  house_ = {};
  // Called from the flight home as its last step: that sequence ends by itself.
  StartWander(false);
}

void BeeControl::StartCrazy() {
  if (IsCrazy) return;
  // The agent is on before the base class starts the escape; StopCrazy turns it off before the
  // base class goes on, so later hops are not held to the mesh.
  SetAgent(true);
  FarmAnimal::StartCrazy();
}

void BeeControl::StopCrazy() {
  if (!IsCrazy) return;
  SetAgent(false);
  FarmAnimal::StopCrazy();
}

void BeeControl::LeavePen() {
  // The field drops the bee from its swarm but keeps it in the saved number while it is carried.
  if (_beeField) _beeField->BeeBeingCaught(gameObject());
}

void BeeControl::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }
void BeeControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }
void BeeControl::OnContact(engine::Collider& other) { PlayerBumped(other.gameObject()); }

engine::Routine BeeControl::ResumeOwnActivity() {
  if (onTruck_) return UpdateBeeOnTruck();
  return MoveHouseCoro();
}

void BeeControl::MoveToBeeField(BeeField& field, engine::BoxCollider& area, GameObject& PointA, GameObject& PointB) {
  // Unready for the whole flight; Roam then settles for 3 to 5 s before setting it again.
  isReady = false;
  onTruck_ = false;
  // Caught bees were switched off; the flight home needs its sequences.
  SetEnabled(true);
  // Joining comes before the flight, so a bee still on its way already counts in the swarm; a full
  // field gives up its oldest bee here.
  field.AddBee(gameObject());
  // The door points are kept as positions, so the flight does not depend on those objects staying
  // alive.
  house_ = {&field, &area, PointA.transform().Position(), PointB.transform().Position()};
  StartOwnActivity(MoveHouseCoro());
}

void BeeControl::FlyHome() {
  if (BeeField* field = _beeField.Get()) {
    field->FlyIn(gameObject());
  } else {
    // No field to go back to: nothing keeps it.
    engine().Destroy(gameObject());
  }
}

engine::Routine BeeControl::MoveHouseCoro() {
  CrossFade(kBeeWalk);
  SetAgent(false);
  const House house = house_;
  co_await WalkIntoPen(*this, house.pointA, house.pointB);
  isBeingCaught = false;
  if (auto* body = GetComponent<engine::CapsuleCollider>()) body->SetEnabled(true);
  if (auto* alert = GetComponent<engine::SphereCollider>()) alert->SetEnabled(true);
  auto* rigid = GetComponent<engine::Rigidbody>();
  if (rigid == nullptr) rigid = &gameObject().AddComponent<engine::Rigidbody>();
  // Kinematic, because the sequences place the bee themselves and physics forces must not move it.
  rigid->isKinematic = true;
  if (house.field) transform().SetParent(&house.field->transform());
  // If the field or the area went away during the flight, the bee stays where it landed and does
  // not start roaming.
  if (house.field && house.area) SetupBee(*house.field, *house.area);
}

void BeeControl::OnTruck(engine::BoxCollider& area) {
  truckArea = &area;
  isReady = true;
  SetEnabled(true);
  // Makes ResumeOwnActivity go on with the truck hops instead of the flight home.
  onTruck_ = true;
  StartOwnActivity(UpdateBeeOnTruck());
}

engine::Routine BeeControl::UpdateBeeOnTruck() {
  for (;;) {
    if (!truckArea) co_return;
    CrossFade(kBeeWalk);
    co_await HopInsideBox(*this, *truckArea);
    co_await engine::WaitForSeconds(engine().random().Range(kBeeTruckRestMin, kBeeTruckRestMax));
  }
}

Vec3 BeeControl::GetRandomPointInsideCollider(const engine::BoxCollider& box) { return RandomPointInside(*this, box); }

}  // namespace game
