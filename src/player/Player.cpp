/*
 * Moves the character from the stick on each physics step, keeps its animation in line with what
 * it is doing, and fits it out for the equipment it owns. OnStep turns the deflection into
 * velocity and decides new_playerStatus; OnFrame compares that with playerStatus and fires the
 * matching triggers when they differ. OnStep does nothing until OnStart has filled the handles and
 * set isGameStart, and stops again once isGameFinish is set, when the truck walk or the win dance
 * takes over. ChangeOutlook re-mounts the carried pile on the model in use, while followedStudents
 * keeps the students' chain from front to back.
 */
#include "player/Player.h"

#include <algorithm>

#include "base/ChainFollower.h"
#include "base/CharacterAnimation.h"
#include "engine/Engine.h"
#include "engine/present/Camera.h"
#include "engine/present/ParticleEffect.h"
#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "player/PlayerRules.h"
#include "base/UpgradeLevels.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

// The walk into the truck at the end of a level: a short step to the ramp, the climb, the
// step onto the bed (seconds each), turning toward each point at this many radians a second.
constexpr float kTruckLegToA = 0.2f;
constexpr float kTruckLegToB = 1.0f;
constexpr float kTruckLegToC = 0.5f;
constexpr float kTruckWalkTurnRate = 5.0f;
// The winner idles a moment, then turns to face the camera and dances.
constexpr double kWinDanceDelay = 1.0;
constexpr float kWinDanceYaw = 180.0f;

}  // namespace

void Player::OnStart() {
  // Each lookup runs only for a handle that is still empty, so references set beforehand win over
  // the tag searches.
  if (!gameManager) {
    if (GameObject* o = engine().FindWithTag("GameManager")) gameManager = o->GetComponent<GameManager>();
  }
  if (!joystick) {
    if (GameObject* o = engine().FindWithTag("Joystick")) joystick = o->GetComponent<Joystick>();
  }
  if (!rb) rb = GetComponent<engine::Rigidbody>();
  // A character standing still must not fall asleep, or the stick would not wake it.
  if (rb) rb->sleepThreshold = 0.0f;
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
  if (!cameraTransform) {
    if (engine::Camera* camera = engine::Camera::Main(engine())) cameraTransform = &camera->gameObject();
  }
  playerStatus = PlayerStatus::Idle;
  // The camera keeps its heading for the whole level, so the angle is taken once.
  cameraAngle = cameraTransform ? CameraAngle(cameraTransform->transform().Forward()) : 0.0f;
  // Opens the gate in OnStep, after the handles and the camera angle that it reads are in place.
  isGameStart = true;
  const PlayerOutlook equipment = EquipmentFromUpgrades();
  if (equipment != PlayerOutlook::Normal) ChangeOutlook(equipment);
  engine().time().targetFrameRate = 60;
}

// Checks from the strongest claim down, so the first owned upgrade decides: with Liftfork at 1 and
// Trolley at 3 the result is still Car. Without an upgrade registry it is Normal.
PlayerOutlook Player::EquipmentFromUpgrades() const {
  UpgradeLevels* upgrades = engine().registry().Get<UpgradeLevels>();
  if (upgrades == nullptr) return PlayerOutlook::Normal;
  if (upgrades->UpgradeLevel(UpgradeTypeFM::Liftfork) > 0) return PlayerOutlook::Car;
  if (upgrades->UpgradeLevel(UpgradeTypeFM::Trolley) > 0) return PlayerOutlook::Cart;
  if (upgrades->UpgradeLevel(UpgradeTypeFM::Skateboard) > 0) return PlayerOutlook::Skateboard;
  return PlayerOutlook::Normal;
}

// Copies speed and both capacities without touching the full flags, unlike the single updates
// below.
void Player::SetInitalUpgradeData() {
  UpdateSpeed();
  const DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr || !collected) return;
  collected->capacity = data->lightCapacity;
  collected->heavyCapacity = data->heavyCapacity;
}

void Player::UpdateSpeed() {
  if (const DataManager* data = engine().registry().Get<DataManager>()) speed = static_cast<float>(data->walkingSpeed);
}

void Player::UpdateLightCpacity() {
  const DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr || !collected) return;
  collected->capacity = data->lightCapacity;
  // AddResouces only raises this flag, so a larger capacity must clear it here. A pile of 5 at
  // capacity 5 that grows to 8 would otherwise go on being refused by givers that read isFull.
  collected->isFull = false;
}

void Player::UpdateHeavyCapacity() {
  const DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr || !collected) return;
  collected->heavyCapacity = data->heavyCapacity;
  // The heavy flag is separate from isFull and needs the same reopening.
  collected->isFullWithHeavy = false;
}

void Player::UpdateCapacity() {
  const DataManager* data = engine().registry().Get<DataManager>();
  if (data == nullptr || !collected) return;
  // Writes the same stack field as UpdateLightCpacity from a different data value, so the later
  // call decides.
  collected->capacity = data->capacity;
  collected->isFull = false;
}

void Player::OnStep() {
  if (!isGameStart || isGameFinish) return;
  const float h = joystick ? joystick->Horizontal() : 0.0f;
  const float v = joystick ? joystick->Vertical() : 0.0f;
  const Vec3 direction = StickDirection(h, v, cameraAngle);
  const float deflection = glm::length(direction);
  if (!isZooming && deflection > kStickDeadZone) {
    // Adds velocity on top of what the body has, in proportion to the deflection. With direction
    // length 1, speed 50, boost 1 and a 0.02 s step, one step adds 1 unit per second.
    AddVelocityChange(direction * speed * speedBoost * time().fixedDeltaTime);
    transform().SetRotation(engine::LookRotation(direction, engine::kUp));
    new_playerStatus = NextStatus(new_playerStatus, true, IsHolding());
    SetWalkingSpeed(deflection);
    return;
  }
  // Reached when the stick is inside the dead zone or while zooming; zeroing the velocity halts
  // the body at once instead of letting it coast.
  StopBody();
  new_playerStatus = NextStatus(new_playerStatus, false, IsHolding());
  // UpdateAnimation fires no triggers on wheels, so the state checks below do not apply and the
  // blend value just goes to zero.
  if (IsOnWheels()) {
    SetWalkingSpeed(0.0f);
    return;
  }
  // Keeps the blend value in line with a state the controller already settled in.
  const float walking = WalkingSpeed();
  if (walking > 0.0f) {
    if ((playerStatus == PlayerStatus::Idle && InState(anim::kIdleState)) ||
        (playerStatus == PlayerStatus::Holding_Idle && InState(anim::kHoldingState)))
      SetWalkingSpeed(0.0f);
  } else if (playerStatus == PlayerStatus::Idle && InState(anim::kHoldingState)) {
    // The value stays at 1 until the controller reaches the idle state; then the branch above sets
    // it back to 0.
    SetWalkingSpeed(1.0f);
  }
}

void Player::OnFrame() { UpdateAnimation(); }

void Player::UpdateAnimation() {
  // The drop gesture holds back status changes. playerStatus is left alone meanwhile, so a change
  // that came during the gesture still differs afterwards and is played on a later frame.
  if (inDropAction) {
    if (!DropGesturePlaying()) inDropAction = false;
    return;
  }
  if (new_playerStatus == playerStatus) return;
  // On wheels the status is recorded without triggers, which leaves the cart or driving animation
  // running.
  if (IsOnWheels()) {
    playerStatus = new_playerStatus;
    return;
  }
  const bool onBack = collected && collected->isBackHoldiing;
  switch (new_playerStatus) {
    case PlayerStatus::Idle:
      // Triggers are taken on the animator's own update, so a walk trigger from a moment ago may
      // still be pending and would compete with the idle one.
      ResetTrigger(anim::kWalking);
      SetTrigger(anim::kIdle);
      break;
    case PlayerStatus::Moving:
      ResetTrigger(anim::kIdle);
      SetTrigger(anim::kWalking);
      break;
    case PlayerStatus::Holding_Idle:
      // A pile on the back leaves the arms free, so the plain idle and walking animations stand in
      // for the holding one.
      SetTrigger(onBack ? anim::kIdle : anim::kHolding);
      break;
    case PlayerStatus::Holding_Moving:
      if (onBack) {
        // Standing and walking with a hand-held pile share the holding state and differ by the
        // blend value. The trigger is therefore needed only when coming from a status without a
        // load and the state is not playing yet.
        SetTrigger(anim::kWalking);
      } else if (playerStatus != PlayerStatus::Holding_Idle && !InState(anim::kHoldingState)) {
        SetTrigger(anim::kHolding);
      }
      break;
    case PlayerStatus::Win:
      break;
  }
  playerStatus = new_playerStatus;
}

void Player::RecourcesCollect(GameObject& item, bool isHeavy) {
  if (collected) collected->AddResouces(item, isHeavy);
}

void Player::DropAction() {
  // A vehicle pose has no drop gesture, so inDropAction stays unset and cannot hold up the status.
  if (IsOnWheels()) return;
  inDropAction = true;
  if (animator) animator->speed = 1.0f;
  SetTrigger(anim::kDrop);
}

void Player::Delay() {
  InDropDelay = true;
  // Invoke finds the method by this string, so renaming UnDelay means changing it here too.
  Invoke("UnDelay", delayTime);
}

void Player::UnDelay() { InDropDelay = false; }

// Passing a null handle hides all the models, which is how Normal uses it.
void Player::ShowOnly(const Handle<GameObject>& model) {
  for (const Handle<GameObject>* m : {&Skateboard, &Cart, &Car}) {
    if (*m) (*m)->SetActive(*m == model);
  }
}

void Player::UseCarCollision(bool inCar) {
  if (bodyCollider) bodyCollider->SetEnabled(!inCar);
  if (carCollider) carCollider->SetEnabled(inCar);
}

// Items are children of the stack, so moving the stack carries the whole pile along. Zeroing the
// pose after the re-parenting puts it exactly at the mount; a missing mount leaves the stack where
// it was.
void Player::MountStack(const Handle<GameObject>& mount) {
  if (!collected || !mount) return;
  engine::Transform& stack = collected->transform();
  stack.SetParent(&mount->transform(), false);
  stack.localPosition = Vec3(0.0f);
  stack.localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void Player::ChangeOutlook(PlayerOutlook outlook) {
  playerOutlook = outlook;
  auto placeBody = [this](Vec3 at) {
    if (playerBody) playerBody->transform().localPosition = at;
  };
  auto placeDust = [this](Vec3 at) {
    if (dustObj) dustObj->transform().localPosition = at;
  };
  switch (outlook) {
    case PlayerOutlook::Normal:
      ShowOnly(nullptr);
      placeBody(Vec3(0.0f));
      UseCarCollision(false);
      MountStack(Collected_Normal);
      break;
    case PlayerOutlook::Skateboard:
      ShowOnly(Skateboard);
      placeBody(playSkateboardPos);
      UseCarCollision(false);
      if (animator && !skateboardAOC.empty()) animator->SetController(skateboardAOC);
      placeDust(DustSkateboardPos);
      // The slides this starts work in the stack's local space, so they are not disturbed when the
      // stack changes parent on the next line.
      if (collected) collected->RepositionResource();
      MountStack(Collected_Skateboard);
      break;
    case PlayerOutlook::Cart:
      ShowOnly(Cart);
      placeBody(playCartPos);
      UseCarCollision(false);
      ResetTrigger(anim::kWalking);
      // The controller is exchanged before the cart trigger is set, so the trigger is raised on
      // the controller that has to act on it.
      if (animator && !normalAC.empty()) animator->SetController(normalAC);
      SetTrigger(anim::kCart);
      placeDust(DustCartPos);
      MountStack(Collected_Cart);
      if (collected) {
        collected->RepositionResource();
        // The force outlasts this call: from here on the stack no longer moves the tool back to
        // the hand when the pile empties.
        collected->ForceToolToBack();
      }
      break;
    case PlayerOutlook::Car:
      ShowOnly(Car);
      placeBody(characterType == CharacterType::QQ ? playCarPos : playCarPos_farmer);
      UseCarCollision(true);
      ResetTrigger(anim::kWalking);
      SetTrigger(anim::kDriving);
      placeDust(DustCarPos);
      MountStack(Collected_Liftfork);
      if (collected) {
        collected->RepositionResource();
        collected->ForceToolToBack();
      }
      break;
  }
}

void Player::MoveToTruckTransition(GameObject& transformA, GameObject& transformB, GameObject& transformC,
                                   engine::Component& transitionControl) {
  // Stops OnStep from adding or zeroing velocity while the coroutine places the body.
  isGameFinish = true;
  if (joystick) joystick->gameObject().SetActive(false);
  StartCoroutine(MoveToTruchTransition(&transformA, &transformB, &transformC, &transitionControl));
}

engine::Routine Player::MoveToTruchTransition(Handle<GameObject> transformA, Handle<GameObject> transformB,
                                              Handle<GameObject> transformC,
                                              Handle<engine::Component> transitionControl) {
  // From here the walk places the body; the simulation only keeps it out of walls.
  if (rb) {
    rb->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
    rb->isKinematic = true;
  }
  // The pointers refer to the coroutine's own parameters, which live in its frame and so stay
  // valid across the waits.
  const std::pair<Handle<GameObject>*, float> legs[] = {
      {&transformA, kTruckLegToA}, {&transformB, kTruckLegToB}, {&transformC, kTruckLegToC}};
  for (const auto& [point, duration] : legs) {
    // Each point is checked when its leg begins. If it is gone, the sequence ends there, without
    // the win camera or MoveOut.
    if (!*point) co_return;
    co_await WalkLeg((*point)->transform().Position(), duration);
  }
  // Walking toward higher points can leave the body pitched; this levels it.
  transform().localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
  // OnStep no longer sets the status, so it is written here for UpdateAnimation to pick up.
  new_playerStatus = IsHolding() ? PlayerStatus::Holding_Idle : PlayerStatus::Idle;
  SetWalkingSpeed(0.0f);
  if (auto* effect = gameObject().GetComponentInChildren<engine::ParticleEffect>()) effect->gameObject().SetActive(false);
  if (GameObject* camera = engine().FindWithTag("MainCamera")) {
    engine().types().CallOnObject(*camera, "StartWinCamera", 0.0f, "MultipleTargetsCamera");
  }
  if (engine::Component* truck = transitionControl.Get()) truck->CallOperation("MoveOut");
}

// Interpolates from the starting point by elapsed time, so the leg takes the same time whatever
// its length. With a duration of 1 and frames of 0.25 s the shares are 0, 0.25, 0.5 and 0.75; the
// last line then lands exactly on the target.
engine::Routine Player::WalkLeg(Vec3 target, float duration) {
  const Vec3 start = transform().Position();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    const float dt = time().deltaTime;
    const Vec3 toTarget = target - transform().Position();
    // At the target there is no direction left to look along, so the turn is skipped.
    if (glm::dot(toTarget, toTarget) > 1e-12f) {
      const float maxDegrees = glm::degrees(kTruckWalkTurnRate * dt);
      transform().SetRotation(engine::RotateTowards(transform().Rotation(), engine::LookRotation(toTarget), maxDegrees));
    }
    transform().SetPosition(glm::mix(start, target, engine::Clamp01(elapsed / duration)));
    elapsed += dt;
    co_await engine::NextFrame();
  }
  transform().SetPosition(target);
}

void Player::Win() {
  isGameFinish = true;
  SetTrigger(anim::kIdle);
  if (collected) {
    for (const Handle<GameObject>& item : collected->collectedResources) {
      // Items are hidden but stay in the list, so the pile still counts as held.
      if (item) item->SetActive(false);
    }
  }
  Invoke("WinDance", kWinDanceDelay);
}

void Player::WinDance() {
  transform().SetRotation(engine::QuatFromEuler(Vec3(0.0f, kWinDanceYaw, 0.0f)));
  // Hides any vehicle and puts the body back at its own origin before the dance starts.
  ChangeOutlook(PlayerOutlook::Normal);
  SetWalkingSpeed(1.0f);
  SetTrigger(anim::kWin);
}

// The flag makes repeated calls harmless and is kept in every outlook, while the animation plays
// only on foot.
void Player::StartPush() {
  if (isPushing) return;
  isPushing = true;
  if (playerOutlook == PlayerOutlook::Normal) SetTrigger(anim::kPush);
}

void Player::StartUnPush() {
  if (!isPushing) return;
  isPushing = false;
  if (playerOutlook == PlayerOutlook::Normal) {
    ResetTrigger(anim::kPush);
    // playerStatus did not change during the push, so UpdateAnimation might see no difference; the
    // way back to walking is triggered here.
    SetTrigger(anim::kWalking);
  }
}

void Player::ForgetGoneStudents() {
  std::erase_if(followedStudents, [](const Handle<GameObject>& h) { return !h; });
}

void Player::AddFollowedStudent(engine::GameObject& student) {
  DropAction();
  ForgetGoneStudents();
  // Pruning first guarantees that the last handle is alive when dereferenced. The first student
  // follows the player, each later one the student before.
  engine::GameObject& leader = followedStudents.empty() ? gameObject() : *followedStudents.back();
  if (auto* follower = student.GetComponent<ChainFollower>()) follower->SetFollowObject(leader);
  followedStudents.emplace_back(&student);
}

void Player::StudentAssigned(engine::GameObject& student) {
  DropAction();
  ForgetGoneStudents();
  const auto at = std::find_if(followedStudents.begin(), followedStudents.end(),
                               [&](const Handle<GameObject>& h) { return h.Get() == &student; });
  if (at == followedStudents.end()) return;
  const auto next = at + 1;
  if (next != followedStudents.end() && *next) {
    // Closes the gap before erasing: in a chain A, B, C, assigning B makes C follow A, and
    // assigning A makes B follow the player.
    engine::GameObject& leader = at == followedStudents.begin() ? gameObject() : **(at - 1);
    if (auto* follower = (*next)->GetComponent<ChainFollower>()) follower->SetFollowObject(leader);
  }
  followedStudents.erase(at);
}

bool Player::IsQueueMax() const {
  if (!collected) return false;
  const auto following = std::count_if(followedStudents.begin(), followedStudents.end(), [](const Handle<GameObject>& h) { return !h.IsNull(); });
  // Students are measured against the light capacity: at capacity 5 the fifth follower makes the
  // queue full.
  return following >= collected->capacity;
}

void Player::SetTrigger(std::string_view name) {
  if (animator) animator->SetTrigger(name);
}
void Player::ResetTrigger(std::string_view name) {
  if (animator) animator->ResetTrigger(name);
}
void Player::SetWalkingSpeed(float value) {
  if (animator) animator->SetFloat(anim::kWalkingSpeed, value);
}
float Player::WalkingSpeed() const { return animator ? animator->GetFloat(anim::kWalkingSpeed) : 0.0f; }
// Counts a pending trigger and a transition into the drop state as playing, so UpdateAnimation
// does not clear inDropAction before the gesture begins.
bool Player::DropGesturePlaying() const {
  if (!animator) return false;
  // The controller takes the trigger on its own update, after this frame's calls: until then
  // the gesture has not begun, which is not the same as having ended.
  return animator->IsInState(anim::kDropState) || animator->IsTriggerSet(anim::kDrop) || animator->NextStateName() == anim::kDropState;
}

bool Player::InState(std::string_view state) const { return animator && animator->IsInState(state); }
void Player::AddVelocityChange(Vec3 change) {
  if (rb) rb->AddVelocityChange(change);
}
void Player::StopBody() {
  if (rb) rb->velocity = Vec3(0.0f);
}

}  // namespace game
