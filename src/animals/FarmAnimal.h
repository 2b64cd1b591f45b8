// FarmAnimal: what every catchable farm animal shares (chickens today; cows and sheep through
// AnimalControl; pigs and bees to come). It roams its navigation areas with rests between
// legs, flees from the player at kFleeSpeedFactor times its speed, is caught by the
// player's body onto the carried stack (a full stack shows the stack-full indicator
// instead, and a passable kind lets the player through until they leave), and, while it is
// the last of its pen's flock, cannot be caught and shows the "last one" indicator. Its pen
// (chickenField) counts and saves the flock when it is caught.
//
// At most one activity runs at a time (wander, flee, or one of the kind's own); every switch
// first stops the running sequences. The activity is remembered, so an animal switched off
// and on again picks it up anew.
#pragma once

#include "animals/RoamLeg.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

class ChickenField;

class FarmAnimal : public engine::Component {
 public:
  static constexpr float kFleeSpeedFactor = 5.0f;
  // Where the last-one indicator floats, relative to the animal.
  static constexpr engine::Vec3 kLastOffset{0.0f, 3.0f, -1.0f};

  float searchRadius = 5.0f;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  bool IsCrazy = false;
  engine::Handle<engine::GameObject> player;
  bool isBeingCaught = false;
  bool isReady = false;
  engine::Handle<ChickenField> chickenField;
  bool isUncatchable = false;
  bool IsLastShown = false;
  engine::Handle<engine::GameObject> LastIndicator;
  engine::Handle<engine::GameObject> LastObj;
  bool isInInvicible = false;

  void OnEnable() override;
  void OnFrame() override;

  virtual void StartCrazy();
  virtual void StopCrazy();
  void BeingCaught(engine::GameObject& playerObject);
  // Caught by a hired helper: onto the carried stack among the helper's children.
  void BeingCaughtByHelper(engine::GameObject& helper);
  void UnInvisible();
  void AddLast();
  void RemoveLast();

  // The reactions, by the other object (the physics callbacks pass its collider).
  void PlayerEntered(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);
  void PlayerBumped(engine::GameObject& other);

 protected:
  // How a kind of animal roams and shows it.
  struct Gait {
    int areaMask = 0;
    // Animator states crossfaded to while walking, resting and once caught (none: no fade).
    const char* walkState = nullptr;
    const char* restState = nullptr;
    const char* caughtState = nullptr;
    // A full stack makes the animal passable until the player leaves.
    bool passableWhenStackFull = false;
    // One more frame after each rest.
    bool frameAfterRest = false;
    // How long (s) a rest lasts, drawn anew each time.
    float restMin = kWanderRestMin;
    float restMax = kWanderRestMax;
  };
  [[nodiscard]] virtual Gait GaitOf() const = 0;
  // Waited once before wandering while the animal is not yet ready.
  virtual engine::Routine Settle() = 0;
  // How the animal roams when left alone: the wander on the navigation mesh by default.
  virtual engine::Routine Roam() { return Wander(); }
  // Tells the animal's pen it has been caught.
  virtual void LeavePen();
  // The kind's own activity, started again when the animal is switched back on.
  virtual engine::Routine ResumeOwnActivity() { co_return; }
  // Shows a wandering animal at rest (by default the gait's rest state).
  virtual void ShowRest() { CrossFade(GaitOf().restState); }

  // Starts the wander (or the flee); with stopOthers the running sequences end first.
  void StartWander(bool stopOthers = true);
  void StartFlee();
  // Runs `routine` as the kind's own activity; with stopOthers the running ones end first.
  void StartOwnActivity(engine::Routine routine, bool stopOthers = true);
  // Stops every sequence; nothing is resumed on the next switch on.
  void StopActivity();
  void CrossFade(const char* state);
  void SetBodySolid(bool solid);

 private:
  enum class Activity { None, Wander, Flee, Own };
  engine::Routine Wander();
  // Out of play and handed over by `hand`; the pen is told.
  template <class Hand>
  void TakeCaught(Hand hand);
  engine::Routine Flee();
  void Begin(Activity activity, engine::Routine routine, bool stopOthers);
  [[nodiscard]] engine::Routine RoutineFor(Activity activity);

  Activity activity_ = Activity::None;
  engine::RoutineHandle running_;
};

}  // namespace game
