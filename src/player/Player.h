// Player: the component on the player character, one per level scene (tag "Player").
//
// Every physics step it turns the joystick's deflection, taken relative to the camera's
// heading, into a velocity change of the character's rigid body and decides the movement
// status (idle or moving, with or without items); every frame it turns a changed status into
// animation triggers, waiting while the drop gesture plays. It carries the carried stack
// (`collected`) on a mount that depends on the equipment (on foot, skateboard, cart, car),
// and offers what stations, animals and menus call: take an item (RecourcesCollect), play the
// drop gesture, pace hand-overs (Delay: at most one item per `delayTime` at a station),
// apply upgraded speed and capacities, switch equipment, walk into the truck at the end of a
// level, and celebrate a win.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/HeldStill.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/CollectedResources.h"
#include "player/Joystick.h"
#include "player/PlayerEnums.h"

namespace game {

class GameManager;  // complete wherever Player's fields are registered

class Player : public engine::Component, public HeldStill {
  HAYSTACK_COMPONENT(Player)

 public:
  engine::Handle<GameManager> gameManager;
  engine::Handle<engine::Rigidbody> rb;
  engine::Handle<engine::Animator> animator;
  engine::Handle<Joystick> joystick;
  engine::Handle<engine::GameObject> cameraTransform;
  float cameraAngle = 0.0f;
  bool isGameStart = false;
  bool isGameFinish = false;
  PlayerStatus playerStatus = PlayerStatus::Idle;
  PlayerStatus new_playerStatus = PlayerStatus::Idle;
  float speed = 0.0f;
  // A bonus's factor on the walking speed, kept apart from `speed` so an upgrade bought
  // while it runs neither cancels it nor is undone when it ends.
  float speedBoost = 1.0f;
  engine::Handle<CollectedResources> collected;
  PlayerOutlook playerOutlook = PlayerOutlook::Normal;
  CharacterType characterType = CharacterType::Farmer;
  engine::Handle<engine::GameObject> Skateboard;
  engine::Handle<engine::GameObject> Cart;
  engine::Handle<engine::GameObject> Car;
  engine::Handle<engine::GameObject> playerBody;
  engine::Vec3 playSkateboardPos{0.1f, 0.2f, 0.0f};
  engine::Vec3 playCartPos{0.0f, 0.0f, -0.375f};
  engine::Vec3 playCarPos{0.0f, 0.287f, 0.362f};
  engine::Vec3 playCarPos_farmer{0.0f, 0.07f, 0.362f};
  engine::Handle<engine::Collider> bodyCollider;
  engine::Handle<engine::Collider> carCollider;
  std::string normalAC;
  std::string skateboardAOC;
  engine::Handle<engine::GameObject> dustObj;
  engine::Vec3 DustSkateboardPos{0.0f, 0.1f, -0.62f};
  engine::Vec3 DustCartPos{0.0f, 0.1f, -0.62f};
  engine::Vec3 DustCarPos{0.0f, 0.19f, -0.75f};
  engine::Handle<engine::GameObject> Collected_Normal;
  engine::Handle<engine::GameObject> Collected_Skateboard;
  engine::Handle<engine::GameObject> Collected_Cart;
  engine::Handle<engine::GameObject> Collected_Liftfork;
  bool isZooming = false;
  void SetHeldStill(bool held) override { isZooming = held; }
  bool inDropAction = false;
  bool InDropDelay = false;
  float delayTime = 0.1f;
  std::vector<engine::Handle<engine::GameObject>> followedStudents;
  bool isPushing = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("gameManager", &Player::gameManager);
    b.Field("rb", &Player::rb);
    b.Field("animator", &Player::animator);
    b.Field("joystick", &Player::joystick);
    b.Field("cameraTransform", &Player::cameraTransform);
    b.Field("cameraAngle", &Player::cameraAngle);
    b.Field("isGameStart", &Player::isGameStart);
    b.Field("isGameFinish", &Player::isGameFinish);
    b.Field("playerStatus", &Player::playerStatus);
    b.Field("new_playerStatus", &Player::new_playerStatus);
    b.Field("speed", &Player::speed);
    b.Field("speedBoost", &Player::speedBoost);
    b.Field("collected", &Player::collected);
    b.Field("playerOutlook", &Player::playerOutlook);
    b.Field("characterType", &Player::characterType);
    b.Field("Skateboard", &Player::Skateboard);
    b.Field("Cart", &Player::Cart);
    b.Field("Car", &Player::Car);
    b.Field("playerBody", &Player::playerBody);
    b.Field("playSkateboardPos", &Player::playSkateboardPos);
    b.Field("playCartPos", &Player::playCartPos);
    b.Field("playCarPos", &Player::playCarPos);
    b.Field("playCarPos_farmer", &Player::playCarPos_farmer);
    b.Field("bodyCollider", &Player::bodyCollider);
    b.Field("carCollider", &Player::carCollider);
    b.Field("normalAC", &Player::normalAC);
    b.Field("skateboardAOC", &Player::skateboardAOC);
    b.Field("dustObj", &Player::dustObj);
    b.Field("DustSkateboardPos", &Player::DustSkateboardPos);
    b.Field("DustCartPos", &Player::DustCartPos);
    b.Field("DustCarPos", &Player::DustCarPos);
    b.Field("Collected_Normal", &Player::Collected_Normal);
    b.Field("Collected_Skateboard", &Player::Collected_Skateboard);
    b.Field("Collected_Cart", &Player::Collected_Cart);
    b.Field("Collected_Liftfork", &Player::Collected_Liftfork);
    b.Field("isZooming", &Player::isZooming);
    b.Field("inDropAction", &Player::inDropAction);
    b.Field("InDropDelay", &Player::InDropDelay);
    b.Field("delayTime", &Player::delayTime);
    b.Field("followedStudents", &Player::followedStudents);
    b.Field("isPushing", &Player::isPushing);
    b.Operation("DropAction", &Player::DropAction);
    b.Operation("Delay", &Player::Delay);
    b.Operation("UnDelay", &Player::UnDelay);
    b.Operation("SetInitalUpgradeData", &Player::SetInitalUpgradeData);
    b.Operation("UpdateSpeed", &Player::UpdateSpeed);
    b.Operation("UpdateLightCpacity", &Player::UpdateLightCpacity);
    b.Operation("UpdateHeavyCapacity", &Player::UpdateHeavyCapacity);
    b.Operation("UpdateCapacity", &Player::UpdateCapacity);
    b.Operation("Win", &Player::Win);
    b.Operation("WinDance", &Player::WinDance);
    b.Operation("StartPush", &Player::StartPush);
    b.Operation("StartUnPush", &Player::StartUnPush);
  }

  void OnStart() override;
  void OnStep() override;
  void OnFrame() override;

  void RecourcesCollect(engine::GameObject& item, bool isHeavy);
  void DropAction();
  void Delay();
  void UnDelay();
  void SetInitalUpgradeData();
  void UpdateSpeed();
  void UpdateLightCpacity();
  void UpdateHeavyCapacity();
  void UpdateCapacity();
  void ChangeOutlook(PlayerOutlook outlook);
  // The end-of-level walk into the truck through the points A, B and C; at C the camera
  // stops following and the truck is told "MoveOut" (the operation by name: the truck's
  // control lives above the player).
  void MoveToTruckTransition(engine::GameObject& transformA, engine::GameObject& transformB,
                             engine::GameObject& transformC, engine::Component& transitionControl);
  engine::Routine MoveToTruchTransition(engine::Handle<engine::GameObject> transformA,
                                        engine::Handle<engine::GameObject> transformB,
                                        engine::Handle<engine::GameObject> transformC,
                                        engine::Handle<engine::Component> transitionControl);
  void Win();
  void WinDance();
  void StartPush();
  void StartUnPush();
  // The line of students following the player: a new one walks behind the last, and one who
  // leaves for a dance spot hands its follower on to the one in front of it.
  void AddFollowedStudent(engine::GameObject& student);
  void StudentAssigned(engine::GameObject& student);
  [[nodiscard]] bool IsQueueMax() const;

  [[nodiscard]] bool IsHolding() const { return collected && collected->HasItems(); }
  [[nodiscard]] bool IsOnWheels() const {
    return playerOutlook == PlayerOutlook::Cart || playerOutlook == PlayerOutlook::Car;
  }

 private:
  // The equipment the saved upgrades give: liftfork beats trolley beats skateboard.
  [[nodiscard]] PlayerOutlook EquipmentFromUpgrades() const;
  void UpdateAnimation();
  void ForgetGoneStudents();
  engine::Routine WalkLeg(engine::Vec3 target, float duration);
  void MountStack(const engine::Handle<engine::GameObject>& mount);
  void ShowOnly(const engine::Handle<engine::GameObject>& model);
  void UseCarCollision(bool inCar);

  // Where the character's animation and body are reached.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetWalkingSpeed(float value);
  [[nodiscard]] float WalkingSpeed() const;
  [[nodiscard]] bool InState(std::string_view state) const;
  [[nodiscard]] bool DropGesturePlaying() const;
  void AddVelocityChange(engine::Vec3 change);
  void StopBody();
};

}  // namespace game
