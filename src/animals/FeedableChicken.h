// FeedableChicken: a chicken the player feeds by hand. While hungry it walks at half speed;
// bumping into it with corn on the carried stack takes the topmost corn, which flies into
// the chicken, fills its hunger bar and has it lay an egg onto its egg shelf a second later.
// The bar drains and makes it hungry again. The isRandomBorn variant ignores feeding and
// drops loose eggs on the ground every 1 to 19 seconds.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "stations/FinishProduct.h"

namespace game {

class FeedingBarControl;

class FeedableChicken : public engine::Component {
  HAYSTACK_COMPONENT(FeedableChicken)

 public:
  // Corn flies into the chicken at this speed, over an apex this high above the higher end.
  static constexpr float kCornSpeed = 20.0f;
  static constexpr float kCornApex = 2.0f;

  float searchRadius = 5.0f;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  engine::Handle<FinishProduct> EggShelf;
  engine::Handle<engine::GameObject> EggObj;
  engine::Handle<FeedingBarControl> feedingBar;
  bool isHungry = false;
  bool isRandomBorn = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("searchRadius", &FeedableChicken::searchRadius);
    b.Field("agent", &FeedableChicken::agent);
    b.Field("animator", &FeedableChicken::animator);
    b.Field("EggShelf", &FeedableChicken::EggShelf);
    b.Field("EggObj", &FeedableChicken::EggObj);
    b.Field("feedingBar", &FeedableChicken::feedingBar);
    b.Field("isHungry", &FeedableChicken::isHungry);
    b.Field("isRandomBorn", &FeedableChicken::isRandomBorn);
    b.Operation("BeingFeed", &FeedableChicken::BeingFeed);
    b.Operation("StartHungry", &FeedableChicken::StartHungry);
    b.Operation("BornEgg", &FeedableChicken::BornEgg);
    b.Operation("RandomBorn", &FeedableChicken::RandomBorn);
  }

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnContact(engine::Collider& other) override;

  // Takes the topmost corn off the player's stack if hungry.
  void CheckResources(engine::GameObject& playerObject);
  void BeingFeed();
  void StartHungry();
  void BornEgg();
  void RandomBorn();

 private:
  engine::Routine Wander();
  engine::Routine CornFlight(engine::Handle<engine::GameObject> corn);
  void ScaleSpeed(float factor);

  engine::RoutineHandle wander_;
  engine::Handle<engine::GameObject> corn_;
  engine::RoutineHandle cornFlight_;
};

}  // namespace game
