// ChickenControl: one chicken of a pen, a FarmAnimal on the animals' navigation area
// (area 4). It flees while the player is inside its alert sphere and is caught when the
// player's body bumps into it (onto the player's carried stack, unless the stack is full, in
// which case it turns passable until the player leaves); a chicken of a vision pen (one with a
// VisionTarget) is caught only by sight, never by a bump. A chicken grown from a chick walks
// into its pen first (MoveToChickenField); a sold one mills about on the truck bed (OnTruck).
// Mesh queries go through the shared planning budget (AnimalNavigation) so a big flock
// re-plans over several frames.
#pragma once

#include "animals/FarmAnimal.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class CatchingBarControl;
class ChickenField;

class ChickenControl : public FarmAnimal {
  HAYSTACK_COMPONENT(ChickenControl)

 public:
  engine::Handle<engine::BoxCollider> truckArea;
  // Catching by sight (a vision pen): the mark shown when found, the found flag, the bar.
  engine::Handle<engine::GameObject> exclaimationMark;
  bool isBeingFound = false;
  engine::Handle<CatchingBarControl> catching;

  template <class B>
  static void Reflect(B& b) {
    b.Field("searchRadius", &ChickenControl::searchRadius);
    b.Field("agent", &ChickenControl::agent);
    b.Field("animator", &ChickenControl::animator);
    b.Field("IsCrazy", &ChickenControl::IsCrazy);
    b.Field("player", &ChickenControl::player);
    b.Field("isBeingCaught", &ChickenControl::isBeingCaught);
    b.Field("isReady", &ChickenControl::isReady);
    b.Field("chickenField", &ChickenControl::chickenField);
    b.Field("truckArea", &ChickenControl::truckArea);
    b.Field("isUncatchable", &ChickenControl::isUncatchable);
    b.Field("IsLastShown", &ChickenControl::IsLastShown);
    b.Field("LastIndicator", &ChickenControl::LastIndicator);
    b.Field("LastObj", &ChickenControl::LastObj);
    b.Field("isInInvicible", &ChickenControl::isInInvicible);
    b.Operation("StartCrazy", &ChickenControl::StartCrazy);
    b.Operation("StopCrazy", &ChickenControl::StopCrazy);
    b.Operation("UnInvisible", &ChickenControl::UnInvisible);
    b.Operation("AddLast", &ChickenControl::AddLast);
    b.Operation("RemoveLast", &ChickenControl::RemoveLast);
    b.Field("exclaimationMark", &ChickenControl::exclaimationMark);
    b.Field("isBeingFound", &ChickenControl::isBeingFound);
    b.Field("catching", &ChickenControl::catching);
    b.Operation("Moving", &ChickenControl::Moving);
    b.Operation("BeingFound", &ChickenControl::BeingFound);
    b.Operation("ShowBar", &ChickenControl::ShowBar);
    b.Operation("NotBeingFound", &ChickenControl::NotBeingFound);
    b.Operation("CaughBySeaching", &ChickenControl::CaughBySeaching);
  }

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnContact(engine::Collider& other) override;

  void SetupChicken(ChickenField& field);
  void MoveToChickenField(ChickenField& field, engine::GameObject& PointA, engine::GameObject& PointB);
  void OnTruck(engine::BoxCollider& area);
  void Moving();
  [[nodiscard]] engine::Vec3 GetRandomPointInsideCollider(const engine::BoxCollider& box);

  // Found by the player's vision cone: the mark for a second, it flees, and a second later
  // the catch bar starts to fill. Lost from view, the bar stops (a bar still to come is
  // called off). A full bar catches it onto the player's stack unless the stack refuses a
  // light item (full, or holding heavy ones) or it is its pen's last chicken.
  void BeingFound();
  void ShowBar();
  void NotBeingFound();
  void CaughBySeaching();

 private:
  [[nodiscard]] Gait GaitOf() const override;
  engine::Routine Settle() override;
  engine::Routine ResumeOwnActivity() override;

  engine::Routine MoveHouseCoro(engine::Handle<ChickenField> field, engine::Vec3 pointA, engine::Vec3 pointB);
  engine::Routine UpdateChickenOnTruck();

  // Where a chicken walking into its pen is headed; kept so it can set off again.
  struct House {
    engine::Handle<ChickenField> field;
    engine::Vec3 pointA{0.0f};
    engine::Vec3 pointB{0.0f};
  };
  House house_;
  bool onTruck_ = false;
};

}  // namespace game
