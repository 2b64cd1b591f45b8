/*
 * Creates students at the door, lines them up at the desk and hands the front one to the player.
 * StudentControl wakes at random intervals and adds a student while the queue is below its limit;
 * AskForQueue and ResetQueue give out the places. PlayerStays takes students from the front, paced
 * by Block. currentQueueNum mirrors the length of queueList, so both must change together.
 */
#include "studio/FrontDesk.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/present/DeviceService.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "studio/DanceZone.h"
#include "studio/Student.h"
#include "studio/StudioAnimation.h"

namespace game {

using engine::Vec3;

namespace {

// These are world axes, so turning the desk does not turn its queue; an unknown value falls back
// to Backward.
Vec3 AxisOf(QueueDirection d) {
  switch (d) {
    case QueueDirection::Left: return Vec3(-1.0f, 0.0f, 0.0f);
    case QueueDirection::Right: return Vec3(1.0f, 0.0f, 0.0f);
    case QueueDirection::Forward: return Vec3(0.0f, 0.0f, 1.0f);
    case QueueDirection::Backward: return Vec3(0.0f, 0.0f, -1.0f);
  }
  return Vec3(0.0f, 0.0f, -1.0f);
}

// Seconds between the desk's looks at its queue: 3 to 6 with open spots, 5 to 14 without.
constexpr int kSpawnBase = 5;
constexpr int kSpawnSpread = 2;
// This wait comes on top of the first one, so a round with no open spot lasts 8 to 20 seconds.
constexpr int kIdleBase = 10;
constexpr int kIdleSpread = 5;
constexpr float kFirstSpawnEarliest = 0.5f;
constexpr float kFirstSpawnLatest = 1.5f;

}  // namespace

// The separate first call looks for a student after 0.5 to 1.5 seconds, ahead of the loop's first
// look at 3 seconds or later.
void FrontDesk::OnStart() {
  direction = AxisOf(queueDirection);
  Invoke("GenstudentIfWanted", engine().random().Range(kFirstSpawnEarliest, kFirstSpawnLatest));
  control_ = StartCoroutine(StudentControl());
}

void FrontDesk::OnEnable() {
  if (HasStarted()) KeepRunning(control_, [this] { return StudentControl(); });
}

// Counts spots in active objects, whether free or occupied.
int FrontDesk::ActiveSpots() const {
  return static_cast<int>(std::count_if(danceZones.begin(), danceZones.end(), [](const engine::Handle<DanceZone>& z) {
    return z && z->gameObject().ActiveInHierarchy();
  }));
}

engine::Routine FrontDesk::StudentControl() {
  auto& random = engine().random();
  while (true) {
    co_await engine::WaitForSeconds(random.Range(-kSpawnSpread, kSpawnSpread) + kSpawnBase);
    if (ActiveSpots() > 0) {
      GenstudentIfWanted();
    } else {
      co_await engine::WaitForSeconds(random.Range(-kIdleSpread, kIdleSpread) + kIdleBase);
    }
  }
}

// The limit grows with the active spots: 3 spots and a studentNumBase of 2 allow a queue of 6, so
// a student is added at 5 and none at 6.
void FrontDesk::GenstudentIfWanted() {
  const int spots = ActiveSpots();
  if (spots > 0 && currentQueueNum < spots * studentNumBase) Genstudent();
}

void FrontDesk::Genstudent() {
  const engine::GameObject* source = student.Get();
  if (source == nullptr) return;
  const Vec3 door = DoorTransform ? DoorTransform->transform().Position() : transform().Position();
  engine::GameObject& copy = engine().Instantiate(*source, door, engine::QuatFromEuler(Vec3(0.0f, 180.0f, 0.0f)));
  auto* newcomer = copy.GetComponent<Student>();
  if (newcomer == nullptr) return;
  newcomer->danceType = danceType;
  newcomer->exitPoint = ExitTransform;
  AskForQueue(*newcomer);
}

// Places count from 1: with a firstDistance of 1 and a queueMargin of 1.5, place 2 lies 4 units
// from the desk.
Vec3 FrontDesk::QueuePlace(int place) const {
  return transform().Position() + direction * (firstDistance + queueMargin * static_cast<float>(place));
}

void FrontDesk::AskForQueue(Student& newStudent) {
  currentQueueNum += 1;
  queueList.emplace_back(&newStudent);
  newStudent.UpdateQueuePos(QueuePlace(currentQueueNum));
}

void FrontDesk::ResetQueue() {
  std::erase_if(queueList, [](const engine::Handle<Student>& s) { return !s; });
  currentQueueNum = static_cast<int>(queueList.size());
  for (std::size_t i = 0; i < queueList.size(); ++i) {
    // A student moving up is Entering again, so PlayerStays cannot take the new front one until it
    // is LinningUp.
    queueList[i]->studentStatus = StudentStatus::Entering;
    queueList[i]->UpdateQueuePos(QueuePlace(static_cast<int>(i) + 1));
  }
}

void FrontDesk::Block() {
  if (isblocking) return;
  isblocking = true;
  Invoke("UnBlock", interval);
}

void FrontDesk::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }
void FrontDesk::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }
void FrontDesk::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void FrontDesk::PlayerEntered(engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  // A player who has just arrived waits one interval before the first pickup.
  Block();
  if (engine::LegacyAnimation* floor = floorAnimation.Get()) floor->Play(anim::kFloorBigger);
}

void FrontDesk::PlayerLeft(engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  if (engine::LegacyAnimation* floor = floorAnimation.Get()) floor->Play(anim::kFloorRestore);
  if (!isAddedMax) return;
  isAddedMax = false;
  if (const auto* player = other.GetComponent<Player>()) {
    if (CollectedResources* stack = player->collected.Get()) stack->RemoveMax();
  }
}

void FrontDesk::PlayerStays(engine::GameObject& other) {
  if (!other.CompareTag("Player") || isblocking) return;
  std::erase_if(queueList, [](const engine::Handle<Student>& s) { return !s; });
  if (queueList.empty() || queueList.front()->studentStatus != StudentStatus::LinningUp) return;
  auto* player = other.GetComponent<Player>();
  if (player == nullptr) return;
  // A player with a full line gets AddMax once per visit; isAddedMax keeps further calls from
  // repeating it and tells PlayerLeft to undo it.
  if (player->IsQueueMax()) {
    if (isAddedMax) return;
    isAddedMax = true;
    if (CollectedResources* stack = player->collected.Get()) stack->AddMax();
    return;
  }
  Student& front = *queueList.front();
  // Only the handle leaves the list here; ResetQueue below then moves the others up and recounts
  // them.
  queueList.erase(queueList.begin());
  currentQueueNum -= 1;
  front.AddToPlayerQueue(*player);
  if (engine::LegacyAnimation* bump = _animation.Get()) bump->Play();
  Block();
  ResetQueue();
  engine().GetService<engine::HapticsService>().PlayLightSelection();
}

}  // namespace game
