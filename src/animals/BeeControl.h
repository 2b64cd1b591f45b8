// BeeControl: one bee of a bee field, a FarmAnimal that flies instead of walking. Left
// alone it hops from point to point of its field's flight area (WalkableArea) at the height
// it flies at, hovering 1-2 s between hops; it uses its navigation agent only while it flees
// from the player (an enabled agent would pin it to the mesh), and is caught by the
// player's body or by a bee helper like a hen. A bee coming back from the hatcher or grown
// from a young bee flies into its field through the door (MoveToBeeField); a sold one
// hops about the truck bed (OnTruck); one let go flies home (FlyHome).
#pragma once

#include "animals/FarmAnimal.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class BeeField;

class BeeControl : public FarmAnimal {
  HAYSTACK_COMPONENT(BeeControl)

 public:
  engine::Handle<BeeField> _beeField;
  engine::Handle<engine::BoxCollider> WalkableArea;
  engine::Handle<engine::BoxCollider> truckArea;

  template <class B>
  static void Reflect(B& b) {
    b.Field("searchRadius", &BeeControl::searchRadius);
    b.Field("agent", &BeeControl::agent);
    b.Field("animator", &BeeControl::animator);
    b.Field("IsCrazy", &BeeControl::IsCrazy);
    b.Field("player", &BeeControl::player);
    b.Field("isBeingCaught", &BeeControl::isBeingCaught);
    b.Field("isReady", &BeeControl::isReady);
    b.Field("_beeField", &BeeControl::_beeField);
    b.Field("WalkableArea", &BeeControl::WalkableArea);
    b.Field("truckArea", &BeeControl::truckArea);
    b.Field("isUncatchable", &BeeControl::isUncatchable);
    b.Field("IsLastShown", &BeeControl::IsLastShown);
    b.Field("LastIndicator", &BeeControl::LastIndicator);
    b.Field("LastObj", &BeeControl::LastObj);
    b.Field("isInInvicible", &BeeControl::isInInvicible);
    b.Operation("StartCrazy", &BeeControl::StartCrazy);
    b.Operation("StopCrazy", &BeeControl::StopCrazy);
    b.Operation("UnInvisible", &BeeControl::UnInvisible);
    b.Operation("AddLast", &BeeControl::AddLast);
    b.Operation("RemoveLast", &BeeControl::RemoveLast);
    b.Operation("FlyHome", &BeeControl::FlyHome);
  }

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnContact(engine::Collider& other) override;

  void SetupBee(BeeField& field, engine::BoxCollider& area);
  void StartCrazy() override;
  void StopCrazy() override;
  void MoveToBeeField(BeeField& field, engine::BoxCollider& area, engine::GameObject& PointA,
                      engine::GameObject& PointB);
  void OnTruck(engine::BoxCollider& area);
  // A caught bee let go (dropped into a trash can) flies back into its own field, in
  // through the young-bee field's door when there is one.
  void FlyHome();
  [[nodiscard]] engine::Vec3 GetRandomPointInsideCollider(const engine::BoxCollider& box);

 private:
  [[nodiscard]] Gait GaitOf() const override;
  engine::Routine Settle() override;
  engine::Routine Roam() override;
  void LeavePen() override;
  engine::Routine ResumeOwnActivity() override;

  engine::Routine MoveHouseCoro();
  engine::Routine UpdateBeeOnTruck();
  void SetAgent(bool on);

  // Where a bee flying home is headed; kept so it can set off again after a switch off.
  struct House {
    engine::Handle<BeeField> field;
    engine::Handle<engine::BoxCollider> area;
    engine::Vec3 pointA{0.0f};
    engine::Vec3 pointB{0.0f};
  };
  House house_;
  bool onTruck_ = false;
};

}  // namespace game
