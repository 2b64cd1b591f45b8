// The waiter's loop: an open order at a table, the food from the kitchen's output stack
// that makes it, then the table. Only kinds the order still wants and the kitchen can make
// are chosen, so the waiter never fetches food it can only throw away.
#include "base/CharacterAnimation.h"
#include "engine/Engine.h"
#include "workers/Helper.h"
#include "workers/OrderChoice.h"
#include "workers/RandomPick.h"

namespace game {

namespace {
constexpr float kFirstKindShare = 0.5f;
}  // namespace

FinishProduct* Helper::CookerFor(ResourcesType kind) const {
  const engine::Handle<FinishProduct>* stack = nullptr;
  if (isSecondFarm) {
    if (kind == ResourcesType::Cheese) stack = &FinishedCheese;
    if (kind == ResourcesType::Sausage) stack = &FinishedSausage;
    if (kind == ResourcesType::Steak) stack = &FinishedSteak;
  } else {
    if (kind == ResourcesType::FriedEgg) stack = &FinishedFriedEgg;
    if (kind == ResourcesType::KFC_Chicken) stack = &FinishedKFC;
    if (kind == ResourcesType::Nugget) stack = &FinishedNugget;
  }
  FinishProduct* cooker = stack != nullptr ? stack->Get() : nullptr;
  return cooker != nullptr && cooker->IsActiveAndEnabled() ? cooker : nullptr;
}

void Helper::KitchenStep() {
  switch (restaurantHelperAction) {
    case RestaurantHelperAction::Idle:
      FindCustomer();
      return;
    case RestaurantHelperAction::Trashing:
      TrashArrived();
      return;
    default:
      KitchenArrived();
  }
}

void Helper::KitchenArrived() {
  if (restaurantHelperAction == RestaurantHelperAction::GetFood) {
    FinishProduct* cooker = currentCooker.Get();
    const bool usable = cooker != nullptr && cooker->IsActiveAndEnabled();
    if (!IsCarryingFull() && foodRequiredNum > 0) {
      const Attempt attempt = Try(usable && cooker->CheckResourcesFromHelper(gameObject()), anim::kHolding);
      if (attempt == Attempt::Done) {
        foodRequiredNum -= 1;
      } else {
        // The figure stands frozen while it waits for the food.
        SetAnimationSpeed(0.0f);
      }
      if (attempt == Attempt::GaveUp) {
        if (Carried() == 0) {
          StartIdle();
        } else {
          StartDropFood();
        }
        return;
      }
    }
    if (foodRequiredNum <= 0 || IsCarryingFull()) StartDropFood();
    return;
  }
  // Serving.
  CustomerPoint* point = currentCustomerPoint.Get();
  if (point == nullptr || !point->IsActiveAndEnabled() || !point->isAvailable || point->isEating ||
      !point->CheckIfOrderStillValid(currentFoodType) || Carried() == 0) {
    TrashOrIdle();
    return;
  }
  const int before = Carried();
  point->CheckResourcesFromWorker(gameObject());
  // The table paces its intake; a table that keeps taking nothing is given up on.
  if (Try(Carried() < before, anim::kDrop) == Attempt::GaveUp) {
    TrashOrIdle();
    return;
  }
  if (Carried() == 0) StartIdle();
}

void Helper::FindCustomer() {
  if (Carried() > 0) {
    // Food left from an order that went away: it is not served to the next one.
    StartTrashing();
    return;
  }
  const auto canMake = [this](ResourcesType kind) { return CookerFor(kind) != nullptr; };
  auto serveable = [&canMake](const CustomerPoint& p) {
    return p.IsActiveAndEnabled() && p.isAvailable && !p.isEating && !WantedFood(p, canMake).empty();
  };
  CustomerPoint* point = PickRandom(engine().random(), customerPoints, serveable);
  if (point == nullptr) {
    StartIdle();
    return;
  }
  const std::vector<FoodWanted> wanted = WantedFood(*point, canMake);
  // With both kinds open, either; the first when only it is.
  const FoodWanted& choice =
      wanted.size() > 1 && engine().random().Value() <= kFirstKindShare ? wanted[1] : wanted[0];
  restaurantHelperAction = RestaurantHelperAction::GetFood;
  currentCustomerPoint = point;
  currentFoodType = choice.kind;
  foodRequiredNum = choice.missing;
  currentCooker = CookerFor(choice.kind);
  ResetAttempts();
  SetAnimationSpeed(aniSpeed);
  if (!WalkTo(&currentCooker->gameObject())) {
    StartIdle();
    return;
  }
  TriggerWalkingIfEmpty();
}

void Helper::StartDropFood() {
  restaurantHelperAction = RestaurantHelperAction::DropFood;
  ResetAttempts();
  SetAnimationSpeed(aniSpeed);
  CustomerPoint* point = currentCustomerPoint.Get();
  if (point == nullptr || !WalkTo(&point->gameObject())) TrashOrIdle();
}

}  // namespace game
