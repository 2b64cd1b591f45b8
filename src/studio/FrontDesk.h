#pragma once
// FrontDesk: the reception of one dance style. Every 3 to 6 s it sends a new student in by
// its door while its queue is shorter than `studentNumBase` for each open (active) spot of
// its style; with no open spot it sends nobody, not even at the start. The player standing at
// the desk takes the front student, once it has reached its place, into the line that
// follows the player; with the line as long as the carried stack's capacity the stack-full
// sign shows instead, once a visit. Students it makes leave by `ExitTransform`.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "customers/CashierEnums.h"
#include "engine/anim/LegacyAnimation.h"
#include "studio/StudioEnums.h"

namespace game {

class DanceZone;
class Player;
class Student;

class FrontDesk : public engine::Component {
  HAYSTACK_COMPONENT(FrontDesk)

 public:
  DanceType danceType = DanceType::Blue;
  engine::Handle<engine::GameObject> student;
  engine::Handle<engine::GameObject> DoorTransform;
  engine::Handle<engine::GameObject> ExitTransform;
  std::vector<engine::Handle<DanceZone>> danceZones;
  int studentNumBase = 1;
  std::vector<engine::Handle<Student>> queueList;
  int currentQueueNum = 0;
  QueueDirection queueDirection = QueueDirection::Backward;
  engine::Vec3 direction{0.0f, 0.0f, -1.0f};
  float firstDistance = 0.5f;
  float queueMargin = 1.2f;
  float interval = 0.3f;
  bool isblocking = false;
  bool isAddedMax = false;
  engine::Handle<engine::LegacyAnimation> _animation;
  engine::Handle<engine::LegacyAnimation> floorAnimation;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The trigger reactions, by the other collider's object.
  void PlayerEntered(engine::GameObject& other);
  void PlayerStays(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);

  void Genstudent();
  // A new student when an open spot wants one and the queue has room.
  void GenstudentIfWanted();
  void AskForQueue(Student& newStudent);
  void ResetQueue();
  void Block();
  void UnBlock() { isblocking = false; }
  [[nodiscard]] int ActiveSpots() const;
  [[nodiscard]] engine::Vec3 QueuePlace(int place) const;

  engine::Routine StudentControl();

 private:
  engine::RoutineHandle control_;
};

template <class B>
void FrontDesk::Reflect(B& b) {
  b.Field("danceType", &FrontDesk::danceType);
  b.Field("student", &FrontDesk::student);
  b.Field("DoorTransform", &FrontDesk::DoorTransform);
  b.Field("ExitTransform", &FrontDesk::ExitTransform);
  b.Field("danceZones", &FrontDesk::danceZones);
  b.Field("studentNumBase", &FrontDesk::studentNumBase, engine::Count(50));
  b.Field("queueList", &FrontDesk::queueList);
  b.Field("currentQueueNum", &FrontDesk::currentQueueNum);
  b.Field("queueDirection", &FrontDesk::queueDirection);
  b.Field("direction", &FrontDesk::direction);
  b.Field("firstDistance", &FrontDesk::firstDistance);
  b.Field("queueMargin", &FrontDesk::queueMargin);
  b.Field("interval", &FrontDesk::interval);
  b.Field("isblocking", &FrontDesk::isblocking);
  b.Field("isAddedMax", &FrontDesk::isAddedMax);
  b.Field("_animation", &FrontDesk::_animation);
  b.Field("floorAnimation", &FrontDesk::floorAnimation);
  b.Operation("Genstudent", &FrontDesk::Genstudent);
  b.Operation("GenstudentIfWanted", &FrontDesk::GenstudentIfWanted);
  b.Operation("ResetQueue", &FrontDesk::ResetQueue);
  b.Operation("UnBlock", &FrontDesk::UnBlock);
}

}  // namespace game
