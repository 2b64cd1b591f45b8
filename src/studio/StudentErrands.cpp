// The student's errands after a lesson: a drink at a coke shelf, or fried eggs at a table.
#include <cmath>

#include "base/CharacterAnimation.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "frame/GameManager.h"
#include "stations/ShelvesControl.h"
#include "studio/EggTable.h"
#include "studio/Student.h"
#include "studio/StudioAnimation.h"
#include "workers/RandomPick.h"

namespace game {

using engine::Vec3;

namespace {

constexpr float kCokeStandNear = 2.0f;
constexpr float kCokeStandFar = 3.0f;
constexpr float kEggWaitSpread = 4.0f;
// A drink errand waits this many times `actionWaitTime` checks at the shelf.
constexpr float kShelfPatience = 1.5f;

// Turns the untyped station list into handles of one type. Dead handles and objects without a T
// are dropped, so callers may use the entries without a null test.
template <class T>
std::vector<engine::Handle<T>> ListOf(const std::vector<engine::Handle<engine::Component>>& list) {
  std::vector<engine::Handle<T>> out;
  for (const auto& handle : list) {
    if (engine::Component* c = handle.Get()) {
      if (auto* typed = c->gameObject().GetComponent<T>()) out.emplace_back(typed);
    }
  }
  return out;
}

bool OpenShelf(const ShelvesControl& shelf) { return shelf.gameObject().ActiveInHierarchy(); }
// isTableAssigned is the claim on a table: FindEggTable sets it, and a student that cannot reach
// the table clears it.
bool FreeTable(const EggTable& table) { return table.gameObject().ActiveInHierarchy() && !table.isTableAssigned; }

Vec3 RandomFlatDirection(engine::Random& random) {
  // The angle covers a full turn in radians, and the result has length 1, so callers scale it by a
  // distance.
  const float angle = random.Range(0.0f, 6.2831853f);
  return Vec3(std::cos(angle), 0.0f, std::sin(angle));
}

}  // namespace

bool Student::AnyOpenCokeMachine() const {
  for (const auto& shelf : ListOf<ShelvesControl>(cokeMachines)) {
    if (OpenShelf(*shelf)) return true;
  }
  return false;
}

// Taken tables count too, unlike in FreeTable, since a student may wait for one to come free.
bool Student::AnyEggTable() const {
  for (const auto& table : ListOf<EggTable>(eggTables)) {
    if (table->gameObject().ActiveInHierarchy()) return true;
  }
  return false;
}

void Student::DrinkCoke() {
  auto& random = engine().random();
  ShelvesControl* shelf = PickRandom(random, ListOf<ShelvesControl>(cokeMachines), OpenShelf);
  // No shelf is open, which can happen as this may be called without the check in FinishDacing.
  if (shelf == nullptr) {
    Leave();
    return;
  }
  targetCokeMachine = shelf;
  studentStatus = StudentStatus::DrinkCoke;
  drinkCokeStatus = DrinkCokeStatus::Going;
  currentWaitTime = 0;
  const Vec3 d = RandomFlatDirection(random);
  const float r = random.Range(kCokeStandNear, kCokeStandFar);
  // The negated absolute value keeps the student on the shelf's -z side: direction (0.6, 0, 0.8)
  // at distance 2.5 gives the offset (1.5, 0, -2).
  WalkTo(shelf->transform().Position() + Vec3(d.x * r, 0.0f, -std::abs(d.z * r)));
  Trigger(anim::kWalking);
}

void Student::EatEgg() {
  studentStatus = StudentStatus::EatEgg;
  currentWaitTime = 0;
  const GameManager* manager = gameManager.Get();
  const engine::GameObject* waitPoint = manager != nullptr ? manager->EggWaitPoint.Get() : nullptr;
  if (waitPoint == nullptr) {
    // No waiting place: it looks for a table at once.
    eatEggStatus = EatEggStatus::WaitingTable;
    return;
  }
  eatEggStatus = EatEggStatus::Going;
  auto& random = engine().random();
  const Vec3 d = RandomFlatDirection(random);
  const float r = random.Range(0.0f, kEggWaitSpread);
  WalkTo(waitPoint->transform().Position() + Vec3(d.x * r, 0.0f, d.z * r));
  Trigger(anim::kWalking);
}

// Claims a random free table and sets off for it. On false nothing has changed, so the waiting
// step can simply try again at the next check.
bool Student::FindEggTable() {
  EggTable* table = PickRandom(engine().random(), ListOf<EggTable>(eggTables), FreeTable);
  if (table == nullptr) return false;
  // Claimed before the walk starts, so that no other student picks the same table meanwhile.
  table->isTableAssigned = true;
  targetEggTable = table;
  eatEggStatus = EatEggStatus::GoingTable;
  currentWaitTime = 0;
  WalkTo(table->SeatPosition());
  Trigger(anim::kWalking);
  return true;
}

float Student::EatEggStep() {
  switch (eatEggStatus) {
    case EatEggStatus::Going: {
      // The count comes before the arrival test, so with the default 20 the student must have
      // arrived by the 19th check.
      if (WalkTimedOut()) {
        Leave();
        return 0.0f;
      }
      if (!IsFinishWalk()) return 0.0f;
      const auto tables = ListOf<EggTable>(eggTables);
      if (!tables.empty()) {
        // Any table will do to look at, free or not; the claim comes later.
        FacePoint(tables[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(tables.size())))]->transform().Position());
      }
      Trigger(anim::kIdle);
      eatEggStatus = EatEggStatus::WaitingTable;
      // The wait for a table uses the same counter and must not inherit the checks spent walking.
      currentWaitTime = 0;
      return kTableSettle;
    }
    case EatEggStatus::WaitingTable:
      // With the default 20 it searches on 19 checks and goes home on the 20th; finding a table
      // sets the count back to 0 for the walk there.
      if (WalkTimedOut()) {
        Leave();
      } else {
        FindEggTable();
      }
      return 0.0f;
    case EatEggStatus::GoingTable: {
      EggTable* table = targetEggTable.Get();
      if (table == nullptr) {
        Leave();
        return 0.0f;
      }
      if (!IsFinishWalk()) {
        if (WalkTimedOut()) {
          // The table is out of reach: it is free for someone else.
          table->isTableAssigned = false;
          targetEggTable = nullptr;
          Leave();
        }
        return 0.0f;
      }
      FacePoint(table->transform().Position());
      Trigger(anim::kIdle);
      // Set before the table receives the student, so a status the table may set in that call is
      // not overwritten.
      eatEggStatus = EatEggStatus::WaitingEat;
      table->ReceiveStudent(*this);
      return 0.0f;
    }
    // Once seated, the student does nothing more from here.
    default: return 0.0f;
  }
}

// Handles one drinkCokeStatus per call; StudentFlow awaits it to the end, so no other check runs
// during the waits inside. The shelf is fetched from its handle on each call, and a student whose
// shelf is gone leaves.
engine::Routine Student::DrinkCokeStep() {
  ShelvesControl* shelf = targetCokeMachine.Get();
  if (shelf == nullptr) {
    Leave();
    co_return;
  }
  switch (drinkCokeStatus) {
    case DrinkCokeStatus::Going:
      if (WalkTimedOut()) {
        Leave();
      } else if (IsFinishWalk()) {
        FacePoint(shelf->transform().Position());
        Trigger(anim::kIdle);
        drinkCokeStatus = DrinkCokeStatus::Waiting;
        currentWaitTime = 0;
      }
      break;
    case DrinkCokeStatus::Waiting:
      currentWaitTime += 1;
      // With the default 20 the limit is 1.5 * 20 = 30 checks, about 15 s at 0.5 s each, longer
      // than a walk is given.
      if (static_cast<float>(currentWaitTime) >= kShelfPatience * static_cast<float>(actionWaitTime)) {
        Leave();
      } else if (shelf->GetByStudent(gameObject())) {
        // From here the patience count no longer applies: the drink is in hand.
        drinkCokeStatus = DrinkCokeStatus::Drinking;
        co_await engine::WaitForSeconds(kDrinkReach);
        Trigger(anim::kDrink);
        co_await engine::WaitForSeconds(kDrinkGesture);
      }
      break;
    case DrinkCokeStatus::Drinking:
      co_await engine::WaitForSeconds(kDrinkTime);
      drinkCokeStatus = DrinkCokeStatus::Finish;
      co_await engine::WaitForSeconds(kDrinkGesture);
      break;
    case DrinkCokeStatus::Finish:
      // Payment comes at the end, after the drink, and Leave then changes the status, so it is
      // made once.
      shelf->AddMoney();
      Leave();
      break;
  }
}

}  // namespace game
