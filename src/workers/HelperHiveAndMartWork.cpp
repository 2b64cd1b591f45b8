// The bee hand's bee job (a bee from a swarm of more than one to a hatcher with room), the
// mart helper's loop (goods from their output stacks to a shelf with room) and the cashier
// (one walk to the desk, then the desk's bills for good).
#include "animals/BeeControl.h"
#include "base/CharacterAnimation.h"
#include "engine/Engine.h"
#include "player/CollectedResources.h"
#include "workers/Helper.h"
#include "workers/RandomPick.h"

namespace game {

namespace {

bool Open(const engine::Component& c) { return c.IsActiveAndEnabled(); }

// The way a cashier helper stands at its desk.
constexpr float kHiveCashierHeading = -65.0f;

}  // namespace

// --- the bee hand's bees ---------------------------------------------------------------------

void Helper::StartBeeCatch() {
  ResetAttempts();
  SetAnimationSpeed(aniSpeed);
  targetBeefield = PickRandom(engine().random(), beeFields, [](BeeField& f) { return Open(f) && f.isAvailable(); });
  targetBee = targetBeefield ? targetBeefield->GetBee() : nullptr;
  if (!targetBee || !WalkTo(targetBee.Get())) {
    StartIdle();
    return;
  }
  Trigger(anim::kWalking);
}

void Helper::StartDropBee() {
  ResetAttempts();
  currentAction = ChickenHelperAction::DropEgg;
  SetAnimationSpeed(aniSpeed);
  targetBeeHacter = PickRandom(engine().random(), beeHatchers, [](const BeeHatcher& h) { return Open(h) && !h.isFull; });
  if (!targetBeeHacter || !WalkTo(&targetBeeHacter->gameObject())) {
    TrashOrIdle();
    return;
  }
  Trigger(anim::kWalking);
}

void Helper::BeeArrived() {
  if (currentAction == ChickenHelperAction::GetEgg) {
    BeeField* field = targetBeefield.Get();
    if (field == nullptr || !field->isAvailable()) {
      StartIdle();
      return;
    }
    // The bee it walked to may have gone (caught, sold, hatched): any bee of the swarm will do.
    engine::GameObject* bee =
        targetBee && field->CheckIfBeeStillValid(*targetBee) ? targetBee.Get() : field->GetRandomBee();
    auto* control = bee != nullptr ? bee->GetComponent<BeeControl>() : nullptr;
    if (control == nullptr) {
      StartIdle();
      return;
    }
    control->BeingCaughtByHelper(gameObject());
    Trigger(anim::kHolding);
    StartDropEgg();
    return;
  }
  BeeHatcher* hatcher = targetBeeHacter.Get();
  if (hatcher != nullptr && !hatcher->isFull && hatcher->DropFromHelper(gameObject())) {
    StartIdle();
    return;
  }
  TrashOrIdle();
}

// --- the mart helper -------------------------------------------------------------------------

bool Helper::FindShelfJob() {
  targetShelf = PickRandom(engine().random(), shelves, [](const ShelvesControl& s) { return Open(s) && !s.isFull(); });
  if (!targetShelf) return false;
  switch (targetShelf->itemType) {
    case ResourcesType::HoneyCake:
      targetProductType = ProductType::Cake;
      targetFinishProduct = honeyCakeOutput;
      break;
    case ResourcesType::Candle:
      targetProductType = ProductType::Candle;
      targetFinishProduct = candleOutput;
      break;
    default:
      targetProductType = ProductType::Honey;
      targetFinishProduct = PickRandom(engine().random(), honeyOutput, [](const FinishProduct& f) { return Open(f); });
      break;
  }
  return static_cast<bool>(targetFinishProduct);
}

void Helper::MartStep() {
  switch (currentAction) {
    case ChickenHelperAction::Idle:
      if (Carried() > 0) {
        StartTrashing();
      } else if (FindShelfJob() && WalkTo(&targetFinishProduct->gameObject())) {
        currentAction = ChickenHelperAction::GetCorn;
        ResetAttempts();
        SetAnimationSpeed(aniSpeed);
        TriggerWalkingIfEmpty();
      }
      return;
    case ChickenHelperAction::Trashing:
      TrashArrived();
      return;
    default:
      MartArrived();
  }
}

void Helper::MartArrived() {
  auto toShelf = [this] {
    ResetAttempts();
    currentAction = ChickenHelperAction::DropCorn;
    if (!targetShelf || !WalkTo(&targetShelf->gameObject())) TrashOrIdle();
  };
  if (currentAction == ChickenHelperAction::GetCorn) {
    FinishProduct* source = targetFinishProduct.Get();
    const bool took = source != nullptr && Open(*source) && source->CheckResourcesFromHelper(gameObject());
    if (Try(took, anim::kHolding) == Attempt::GaveUp) {
      if (Carried() == 0) {
        StartIdle();
      } else {
        toShelf();
      }
      return;
    }
    if (IsCarryingFull()) toShelf();
    return;
  }
  if (currentAction != ChickenHelperAction::DropCorn) return;
  ShelvesControl* shelf = targetShelf.Get();
  if (Carried() == 0) {
    StartIdle();
  } else if (shelf == nullptr || !Open(*shelf) || shelf->isFull()) {
    if (Try(false, anim::kDrop) == Attempt::GaveUp) StartTrashing();
  } else if (Try(shelf->ReceiveFromHelper(gameObject()), anim::kDrop) == Attempt::GaveUp) {
    StartTrashing();
  }
}

// --- the cashier -----------------------------------------------------------------------------

void Helper::CashierStep() {
  // Arrived (or the walk gave up): the desk is its own from now on.
  if (isGoingToCashier) {
    CashierReady();
    return;
  }
  if (!cashier || cashier->isHelperReady) return;
  isGoingToCashier = WalkTo(&cashier->gameObject());
  if (isGoingToCashier) Trigger(anim::kWalking);
}

void Helper::CashierReady() {
  isGoingToCashier = false;
  transform().SetLocalEulerAngles(engine::Vec3(0.0f, kHiveCashierHeading, 0.0f));
  Trigger(anim::kIdle);
  if (cashier) cashier->HelperReady();
}

}  // namespace game
