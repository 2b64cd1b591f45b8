// The farm hand's loop: corn from the plots to the trough, eggs (and rice) from an output
// stack to an input stack. A full input stack sends the load to the trash at once; an input
// stack that keeps refusing does so on the give-up.
#include <algorithm>

#include "base/CharacterAnimation.h"
#include "engine/Engine.h"
#include "player/CollectedResources.h"
#include "workers/Helper.h"
#include "workers/RandomPick.h"

namespace game {

namespace {

bool Working(const engine::Component* c) { return c != nullptr && c->IsActiveAndEnabled(); }

// A delivery stack the helper may bring a load to: there, switched on and not full.
bool TakesLoads(const Receiver* r) { return Working(r) && !r->CheckIfCornFull(); }

constexpr float kCornJobShare = 0.5f;
constexpr float kBrownCornShare = 0.66f;
constexpr float kBrownEggShare = 0.33f;

}  // namespace

void Helper::FarmStep() {
  switch (currentAction) {
    case ChickenHelperAction::Idle:
      LookForTask();
      return;
    case ChickenHelperAction::Trashing:
      TrashArrived();
      return;
    default:
      FarmArrived();
  }
}

void Helper::FarmArrived() {
  switch (currentAction) {
    case ChickenHelperAction::GetCorn: {
      CornControl* plot = currentTargetCorn.Get();
      if (plot != nullptr && plot->isAvailable && !IsCarryingFull()) {
        plot->CollectedByHelper(gameObject());
        Trigger(anim::kHolding);
      }
      if (IsCarryingFull()) {
        StartDropCorn();
      } else if (!IsInvoking("FindTargetCorn")) {
        Invoke("FindTargetCorn", kHarvestPause);
      }
      return;
    }
    case ChickenHelperAction::GetEgg:
    case ChickenHelperAction::DropEgg:
      if (isBeeHelper) {
        BeeArrived();
        return;
      }
      break;
    default:
      break;
  }
  switch (currentAction) {
    case ChickenHelperAction::DropCorn:
    case ChickenHelperAction::DropRice:
    case ChickenHelperAction::DropEgg: {
      // Every drop is checked alike: a full stack, or one that keeps refusing, sends the load
      // to the trash instead of piling items past its capacity.
      Receiver* target = (currentAction == ChickenHelperAction::DropRice  ? RiceReceiver
                          : currentAction == ChickenHelperAction::DropEgg ? EggReceiver
                                                                           : cornReceiver)
                             .Get();
      if (Carried() == 0) {
        StartIdle();
      } else if (!TakesLoads(target)) {
        StartTrashing();
      } else if (Try(target->ReceiveFromHelper(gameObject()), anim::kDrop) == Attempt::GaveUp) {
        StartTrashing();
      }
      return;
    }
    case ChickenHelperAction::GetEgg:
    case ChickenHelperAction::GetRice: {
      const bool rice = currentAction == ChickenHelperAction::GetRice;
      FinishProduct* source = (rice ? finishedRice : finishedEgg).Get();
      auto deliver = [this, rice] { rice ? StartDropRice() : StartDropEgg(); };
      if (!IsCarryingFull() &&
          Try(Working(source) && source->CheckResourcesFromHelper(gameObject()), anim::kHolding) == Attempt::GaveUp) {
        if (Carried() == 0) {
          StartIdle();
        } else {
          deliver();
        }
        return;
      }
      if (IsCarryingFull()) deliver();
      return;
    }
    default:
      return;
  }
}

void Helper::LookForTask() {
  // Only jobs whose source and target are there and switched on (a kitchen not bought yet
  // takes no eggs).
  const auto working = [](const auto& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& h) { return Working(h.Get()); });
  };
  const bool cornJob = isBeeHelper ? working(FlowersReceivers) && !Flowers.empty()
                                   : Working(cornReceiver.Get()) && !corns.empty();
  const bool eggJob = isBeeHelper ? working(beeFields) && working(beeHatchers)
                                  : Working(finishedEgg.Get()) && Working(EggReceiver.Get());
  const bool riceJob =
      helperType == HelperType::ChickenBrown && Working(finishedRice.Get()) && Working(RiceReceiver.Get());
  if (helperType == HelperType::Mart || (!cornJob && !eggJob && !riceJob)) return;
  if (Carried() > 0 && !trashes.empty()) {
    // A leftover load from an interrupted job: it goes before a new job starts.
    StartTrashing();
    return;
  }
  const float v = engine().random().Value();
  enum class Job { Corn, Egg, Rice } job = Job::Corn;
  if (helperType == HelperType::ChickenBrown) {
    job = v > kBrownCornShare ? Job::Corn : (v > kBrownEggShare ? Job::Egg : Job::Rice);
  } else {
    job = v > kCornJobShare ? Job::Corn : Job::Egg;
  }
  // A job that cannot be done falls to one that can, in the order corn, egg, rice.
  const bool possible[3] = {cornJob, eggJob, riceJob};
  if (!possible[static_cast<int>(job)]) job = cornJob ? Job::Corn : (eggJob ? Job::Egg : Job::Rice);
  switch (job) {
    case Job::Corn:
      currentAction = ChickenHelperAction::GetCorn;
      FindTargetCorn();
      break;
    case Job::Egg:
      currentAction = ChickenHelperAction::GetEgg;
      StartEggAction();
      break;
    case Job::Rice:
      currentAction = ChickenHelperAction::GetRice;
      StartGetRice();
      break;
  }
}

void Helper::FindTargetCorn() {
  if (currentAction != ChickenHelperAction::GetCorn) return;  // a late harvest pause
  currentTargetCorn = PickRandom(engine().random(), isBeeHelper ? Flowers : corns,
                                 [](const CornControl& c) { return c.IsActiveAndEnabled() && c.isAvailable; });
  if (!currentTargetCorn || !WalkTo(&currentTargetCorn->gameObject())) {
    if (Carried() == 0) {
      StartIdle();
    } else {
      StartDropCorn();
    }
    return;
  }
  SetAnimationSpeed(aniSpeed);
  TriggerWalkingIfEmpty();
}

void Helper::StartFetch(const engine::Handle<FinishProduct>& source) {
  ResetAttempts();
  SetAnimationSpeed(aniSpeed);
  if (FinishProduct* stack = source.Get(); stack == nullptr || !WalkTo(&stack->gameObject())) {
    StartIdle();
    return;
  }
  TriggerWalkingIfEmpty();
}

void Helper::StartDrop(ChickenHelperAction action, const engine::Handle<Receiver>& target) {
  ResetAttempts();
  currentAction = action;
  SetAnimationSpeed(aniSpeed);
  if (Receiver* stack = target.Get(); stack == nullptr || !WalkTo(&stack->gameObject())) TrashOrIdle();
}

void Helper::StartEggAction() {
  if (isBeeHelper) {
    StartBeeCatch();
  } else {
    StartFetch(finishedEgg);
  }
}

void Helper::StartGetRice() { StartFetch(finishedRice); }

void Helper::StartDropEgg() {
  if (isBeeHelper) {
    StartDropBee();
  } else {
    StartDrop(ChickenHelperAction::DropEgg, EggReceiver);
  }
}

void Helper::StartDropRice() { StartDrop(ChickenHelperAction::DropRice, RiceReceiver); }

void Helper::StartDropCorn() {
  // The bee hand takes its flowers to any flower trough that is open.
  if (isBeeHelper) cornReceiver = PickRandom(engine().random(), FlowersReceivers, [](const Receiver& r) { return Working(&r); });
  StartDrop(ChickenHelperAction::DropCorn, cornReceiver);
}

}  // namespace game
