#pragma once
// DanceZone: one dance spot of a room. The player walking onto a free spot sends the first
// follower of the spot's style onto it; once that student stands there the spot starts its
// dance and, `DancingTime` seconds later, pays through the room and sends the student on.
// Only a student already dancing follows the tutor's changes of routine; one still walking
// to the spot starts with the routine the tutor plays when it arrives. A student that cannot
// reach the spot gives it back (ReleaseStudent).

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/FieldRange.h"
#include "engine/anim/LegacyAnimation.h"
#include "studio/StudioEnums.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class DancingRoom;
class Player;
class Student;
class Tutor;

class DanceZone : public engine::Component {
  HAYSTACK_COMPONENT(DanceZone)

 public:
  engine::Handle<DancingRoom> parentDancingRoom;
  engine::Handle<Tutor> tutor;
  DanceType danceType = DanceType::Blue;
  StudentLookDirection _studentLookDirection = StudentLookDirection::Forward;
  DanceZoneStatus danceZoneStatus = DanceZoneStatus::Empty;
  int DancingTime = 18;
  engine::Handle<engine::GameObject> assignedStudent;
  engine::Handle<engine::LegacyAnimation> floorAni;
  engine::Handle<engine::GameObject> danceArea;

  // The student starts its dance a moment after it stands on the spot.
  static constexpr double kStartDelay = 0.2;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetParentDancingRoom(DancingRoom& room);
  // The player stepped on: the first follower of the spot's style goes to it.
  void CheckQueue(Player& player);
  void AssignStudent(Student& student);
  void StudentReady();
  void StuduentStartDancing();
  void ChangeDance();
  void DanceTimeUp();
  void StudentLeave();
  // The student walking here gave up: the spot is free again, nothing is paid.
  void ReleaseStudent(const Student& student);

  [[nodiscard]] static float GetCurrentAnimatorTime(engine::Animator& targetAnim, int layer);

 private:
  [[nodiscard]] Student* AssignedStudent() const;
  void PlayFloor(std::string_view clip);
  void Free();
};

template <class B>
void DanceZone::Reflect(B& b) {
  b.Field("parentDancingRoom", &DanceZone::parentDancingRoom);
  b.Field("tutor", &DanceZone::tutor);
  b.Field("danceType", &DanceZone::danceType);
  b.Field("_studentLookDirection", &DanceZone::_studentLookDirection);
  b.Field("danceZoneStatus", &DanceZone::danceZoneStatus);
  b.Field("DancingTime", &DanceZone::DancingTime, engine::NotNegative());
  b.Field("assignedStudent", &DanceZone::assignedStudent);
  b.Field("floorAni", &DanceZone::floorAni);
  b.Field("danceArea", &DanceZone::danceArea);
  b.Operation("StudentReady", &DanceZone::StudentReady);
  b.Operation("StuduentStartDancing", &DanceZone::StuduentStartDancing);
  b.Operation("ChangeDance", &DanceZone::ChangeDance);
  b.Operation("DanceTimeUp", &DanceZone::DanceTimeUp);
  b.Operation("StudentLeave", &DanceZone::StudentLeave);
}

}  // namespace game
