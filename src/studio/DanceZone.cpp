/*
 * Runs one dance spot from the player's step onto it to the student's exit. OnTriggerEnter leads
 * through CheckQueue to AssignStudent, which marks the spot Occupied while the student still
 * walks; StudentReady then sets two timers, one to start the dance and one to end it. DanceTimeUp
 * and ReleaseStudent both finish in Free, which makes the spot Empty again.
 */
#include "studio/DanceZone.h"

#include <cmath>

#include "base/CharacterAnimation.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/present/DeviceService.h"
#include "player/Player.h"
#include "studio/DancingRoom.h"
#include "studio/Student.h"
#include "studio/StudioAnimation.h"
#include "studio/Tutor.h"

namespace game {

namespace {
// Where a student finishing here starts its way out when the level names no exit.
constexpr engine::Vec3 kDoorOffset{0.0f, 0.0f, 50.0f};
}  // namespace

void DanceZone::OnStart() {
  if (DancingRoom* room = gameObject().GetComponentInParent<DancingRoom>()) SetParentDancingRoom(*room);
}

// Copies the room's settings over the spot's own, so a later change of the room's tutor or style
// does not reach it.
void DanceZone::SetParentDancingRoom(DancingRoom& room) {
  parentDancingRoom = &room;
  tutor = room.tutor;
  danceType = room.danceType;
  _studentLookDirection = room._studentLookDirection;
}

void DanceZone::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || danceZoneStatus != DanceZoneStatus::Empty) return;
  if (auto* player = other.gameObject().GetComponent<Player>()) CheckQueue(*player);
}

// Takes the first match in following order and stops, so one step onto the spot places one student
// at most.
void DanceZone::CheckQueue(Player& player) {
  for (const auto& handle : player.followedStudents) {
    engine::GameObject* follower = handle.Get();
    Student* student = follower != nullptr ? follower->GetComponent<Student>() : nullptr;
    if (student == nullptr || student->danceType != danceType || student->studentStatus != StudentStatus::Following) continue;
    AssignStudent(*student);
    player.StudentAssigned(*follower);
    return;
  }
}

void DanceZone::AssignStudent(Student& student) {
  PlayFloor(anim::kDanceFloorHide);
  assignedStudent = &student.gameObject();
  danceZoneStatus = DanceZoneStatus::Occupied;
  student.AssignedToDanceZone(*this, _studentLookDirection);
  engine().GetService<engine::HapticsService>().PlayLightSelection();
}

Student* DanceZone::AssignedStudent() const {
  engine::GameObject* o = assignedStudent.Get();
  return o != nullptr ? o->GetComponent<Student>() : nullptr;
}

// The room is told first, so the tutor has been started when the delayed start reads its routine.
// Both timers run from here: with 18 seconds and a 0.2 delay the student dances for about 17.8.
void DanceZone::StudentReady() {
  if (DancingRoom* room = parentDancingRoom.Get()) room->StartDancing();
  if (Student* student = AssignedStudent()) {
    if (engine::Animator* a = student->animator.Get()) a->ResetTrigger(anim::kWalking);
  }
  Invoke("StuduentStartDancing", kStartDelay);
  Invoke("DanceTimeUp", DancingTime);
}

void DanceZone::StuduentStartDancing() { ChangeDance(); }

void DanceZone::ChangeDance() {
  Student* student = AssignedStudent();
  const Tutor* teacher = tutor.Get();
  if (student == nullptr || teacher == nullptr || student->studentStatus != StudentStatus::Dancing) return;
  engine::Animator* own = student->animator.Get();
  engine::Animator* lead = teacher->animator.Get();
  if (own == nullptr || teacher->currentDanceName.empty()) return;
  // Joins the routine at the tutor's phase, so the room moves as one.
  own->Play(teacher->currentDanceName, lead != nullptr ? GetCurrentAnimatorTime(*lead, 0) : 0.0f);
}

// The whole part of the time counts finished loops and is dropped: 2.75 gives 0.75.
float DanceZone::GetCurrentAnimatorTime(engine::Animator& targetAnim, int /*layer*/) {
  const double t = targetAnim.NormalizedTime();
  return static_cast<float>(t - std::floor(t));
}

// StudentLeave needs assignedStudent, so Free has to come last.
void DanceZone::DanceTimeUp() {
  if (DancingRoom* room = parentDancingRoom.Get()) room->StopDancing();
  StudentLeave();
  Free();
}

void DanceZone::StudentLeave() {
  if (Student* student = AssignedStudent()) student->FinishDacing(kDoorOffset);
}

// Ignores a student that does not hold this spot. CancelInvoke keeps timers of this visit from
// hitting the next student; the room's dancingCount is left alone, which fits a student that
// StudentReady has not counted yet.
void DanceZone::ReleaseStudent(const Student& student) {
  if (assignedStudent.Get() != &student.gameObject()) return;
  CancelInvoke();
  Free();
}

void DanceZone::Free() {
  assignedStudent = nullptr;
  danceZoneStatus = DanceZoneStatus::Empty;
  PlayFloor(anim::kDanceFloorShow);
}

void DanceZone::PlayFloor(std::string_view clip) {
  if (engine::LegacyAnimation* floor = floorAni.Get()) floor->Play(clip);
}

}  // namespace game
