#pragma once
// EggTable: a table where one student sits after a lesson and orders one to three fried eggs.
// The player standing at a seated student's table hands the eggs over from the carried
// stack; the student eats them one a second, pays the order into the table's money zone and
// leaves, and the table waits for the player to step on it once more to clear it before the
// next student can claim it. A table nobody has claimed takes nothing.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/WorldText.h"

namespace game {

class MoneyZone;
class Player;
class Student;

class EggTable : public engine::Component {
  HAYSTACK_COMPONENT(EggTable)

 public:
  engine::Handle<Player> player;
  engine::Handle<engine::GameObject> currentStudent;
  bool isTableAssigned = false;
  int firstInputCap = 0;
  int maxProductNum = 3;
  std::vector<engine::Handle<engine::GameObject>> firstMats;
  std::vector<engine::Handle<engine::GameObject>> PendingToEatFood;
  int totalProductPrice = 0;
  int currentStackNum = 0;
  int objectMoveSpeed = 15;
  bool withInterval = true;
  float interval = 0.05f;
  bool blocking = false;
  bool isEating = false;
  bool isWaitingToClean = false;
  engine::Handle<game::MoneyZone> MoneyZone;
  engine::Handle<engine::GameObject> SingleProBubble;
  engine::Handle<engine::WorldText> SingleProBubbleText;
  // Where the student stands to eat, beside the table (the table itself is solid).
  engine::Handle<engine::GameObject> seat;

  static constexpr double kEatSeconds = 1.0;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  void ReceiveStudent(Student& student);
  void ResetOrder();
  void SetGraphic();
  void CheckResources(bool fromPlayer, engine::GameObject* worker);
  [[nodiscard]] engine::Vec3 GetPosition();
  void CheckFull();
  void StartEating();
  void Unblock() { blocking = false; }
  [[nodiscard]] engine::Vec3 SeatPosition() const;

  engine::Routine EatingCoro();

 private:
  [[nodiscard]] int Missing() const;
  void ShowBubble(bool shown);
  engine::RoutineHandle eating_;
  // The player must step on again after a meal: a visit that began before it ended does not clear.
  bool playerArrivedSinceMeal_ = false;
};

template <class B>
void EggTable::Reflect(B& b) {
  b.Field("player", &EggTable::player);
  b.Field("currentStudent", &EggTable::currentStudent);
  b.Field("isTableAssigned", &EggTable::isTableAssigned);
  b.Field("firstInputCap", &EggTable::firstInputCap);
  b.Field("maxProductNum", &EggTable::maxProductNum, engine::Count(9));
  b.Field("firstMats", &EggTable::firstMats);
  b.Field("PendingToEatFood", &EggTable::PendingToEatFood);
  b.Field("totalProductPrice", &EggTable::totalProductPrice);
  b.Field("currentStackNum", &EggTable::currentStackNum);
  b.Field("objectMoveSpeed", &EggTable::objectMoveSpeed);
  b.Field("withInterval", &EggTable::withInterval);
  b.Field("interval", &EggTable::interval);
  b.Field("blocking", &EggTable::blocking);
  b.Field("isEating", &EggTable::isEating);
  b.Field("isWaitingToClean", &EggTable::isWaitingToClean);
  b.Field("MoneyZone", &EggTable::MoneyZone);
  b.Field("SingleProBubble", &EggTable::SingleProBubble);
  b.Field("SingleProBubbleText", &EggTable::SingleProBubbleText);
  b.Field("seat", &EggTable::seat);
  b.Operation("ResetOrder", &EggTable::ResetOrder);
  b.Operation("StartEating", &EggTable::StartEating);
  b.Operation("Unblock", &EggTable::Unblock);
}

}  // namespace game
