/*
 * Moves goods between stations with a small state machine. A coroutine calls Step on a fixed beat,
 * and Step does nothing while isWalking is set; OnFrame clears that flag on arrival, so an
 * errand's work begins only once the walk is over. At rest, a look for work fills the selected
 * handles; getting, dropping and trashing then follow, each marked by its own flag, and no flag
 * means idle. The errands share currentWaitCount, which goes back to zero when dropping, trashing
 * or a new look begins.
 */
#include "workers/WorkerAI.h"

#include <array>
#include <vector>

#include "engine/Engine.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "workers/Helper.h"

namespace {

// The numbers must stay equal to the WorkerType values.
constexpr std::array<engine::EnumEntry, 2> kWorkerTypes{{{"Worker", 0}, {"Cashier", 1}}};
constexpr float kUpgradedSpeed = 5.0f;
// Shorter than the half-second step, so the pose freezes before the next pick-up.
constexpr double kStopAnimationDelay = 0.4;
// How far a station's nearest point may lie from the mesh and still be walked to on it.
constexpr float kMeshReach = 1.0f;

}  // namespace

std::span<const engine::EnumEntry> engine::EnumTraits<game::WorkerType>::Entries() { return kWorkerTypes; }

namespace game {

// Handles set in the content are kept; just the empty ones are looked up.
void WorkerAI::OnStart() {
  if (!agent) agent = GetComponent<engine::NavMeshAgent>();
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
  if (!collectedResources) collectedResources = gameObject().GetComponentInChildren<CollectedResources>();
  if (!trash) trash = engine().FindComponent<Trash>();
  ApplySpeed();
  Trigger("Walking");
  if (animator) animator->speed = aniSpeed;
  flow_ = StartCoroutine(WorkFlow());
}

void WorkerAI::OnEnable() {
  // Before the start there is nothing to keep running, as OnStart launches the loop itself.
  if (HasStarted()) KeepRunning(flow_, [this] { return WorkFlow(); });
}

void WorkerAI::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

int WorkerAI::Carried() const { return collectedResources ? collectedResources->Count() : 0; }

void WorkerAI::OnFrame() {
  if (!isWalking) return;
  // A path still being computed does not count as arrival. Without an agent the walk ends on the
  // next frame.
  if (agent && (agent->PathPending() || agent->RemainingDistance() > agent->stoppingDistance)) return;
  if (!isGetting) {
    if (isDropping || isTrashing) {
      // The carrying pose is held still at the station; the next GoDropping, GoTrash or walk to a
      // stack restores the speed.
      if (animator) animator->speed = 0.0f;
    } else {
      Trigger("Idle");
    }
  } else if (workerType == WorkerType::Worker && animator && !animator->IsInState("Holding")) {
    Trigger("Holding");
  }
  isWalking = false;
}

void WorkerAI::WalkTo(const engine::Component& station) {
  isWalking = true;
  if (!agent) return;
  // The nearest point of the station's volume, on the mesh when the mesh is that close: the
  // station's middle is often inside its own counter.
  engine::Vec3 target = station.transform().Position();
  if (const auto* box = station.GetComponent<engine::BoxCollider>()) {
    const engine::Vec3 own = box->transform().InverseTransformPoint(transform().Position());
    const engine::Vec3 half = box->size * 0.5f;
    // Clamping in the box's own space keeps this right for a turned or scaled box. With center 0
    // and half size 1, a worker at (3, 0, 0.5) is sent to (1, 0, 0.5).
    target = box->transform().TransformPoint(glm::clamp(own, box->center - half, box->center + half));
    target.y = station.transform().Position().y;
  }
  const engine::NavMesh& mesh = engine().GetService<engine::NavigationService>().Mesh();
  // When the mesh is out of reach, the unsnapped point is used as it is.
  if (auto hit = mesh.SamplePosition(target, kMeshReach, engine::NavArea::AllAreas)) target = hit->position;
  agent->SetDestination(target);
}

FinishProduct* WorkerAI::OutputOf(ResourcesType kind) const {
  for (FinishProduct* output : engine().FindComponents<FinishProduct>())
    if (output->IsActiveAndEnabled() && output->finishProductType == kind) return output;
  return nullptr;
}

// Tries random inputs, possibly the same one twice, so false does not prove there is no work;
// IdleStep simply looks again on its next turn. The selection changes only on success.
bool WorkerAI::LookingForItem() {
  currentWaitCount = 0.0f;
  std::vector<Receiver*> inputs;
  for (Receiver* input : engine().FindComponents<Receiver>())
    if (input->IsActiveAndEnabled()) inputs.push_back(input);
  if (inputs.empty()) return false;
  engine::Random& random = engine().random();
  for (int pick = 0; pick < kPicks; ++pick) {
    Receiver* input = inputs[static_cast<std::size_t>(random.Range(0, static_cast<int>(inputs.size())))];
    // An input with fewer than two kinds always uses the first; otherwise it is an even draw.
    const bool first = input->numOfInput < 2 || random.Value() > 0.5f;
    const ResourcesType kind = first ? input->firstType : input->secondType;
    const int held = static_cast<int>(first ? input->firstInputs.size() : input->secondInputs.size());
    const int cap = first ? input->firstInputCap : input->secondInputCap;
    if (held >= cap) continue;
    // Only a kind something here makes can be fetched (a trough or a baker's input has no
    // output stack of its own kind).
    FinishProduct* source = OutputOf(kind);
    if (source == nullptr) continue;
    selectedReceiver = input;
    selectResourcesType = kind;
    selectedFinishProduct = source;
    return true;
  }
  return false;
}

bool WorkerAI::LookingForCustomer() {
  currentWaitCount = 0.0f;
  std::vector<CustomerPoint*> points;
  for (CustomerPoint* point : engine().FindComponents<CustomerPoint>())
    if (point->IsActiveAndEnabled()) points.push_back(point);
  if (points.empty()) return false;
  engine::Random& random = engine().random();
  for (int pick = 0; pick < kPicks; ++pick) {
    CustomerPoint* point = points[static_cast<std::size_t>(random.Range(0, static_cast<int>(points.size())))];
    if (!point->isAvailable) continue;
    const bool first = point->isOnly1Product || random.Value() > 0.5f;
    const ResourcesType kind = first ? point->firstType : point->secondType;
    const int handed = static_cast<int>(first ? point->firstMats.size() : point->seconMats.size());
    const int wanted = first ? point->firstInputCap : point->secondInputCap;
    if (handed >= wanted) continue;
    FinishProduct* source = OutputOf(kind);
    if (source == nullptr) continue;
    selectedCustomer = point;
    selectResourcesType = kind;
    // At least 1 here, since filled orders were skipped: 3 ordered and 1 handed over leaves 2.
    // GetStep counts it down per item taken.
    customerProAmout = wanted - handed;
    selectedFinishProduct = source;
    return true;
  }
  return false;
}

void WorkerAI::GoDropping() {
  // The customer may have left during the fetching, so the order is dropped before any walk
  // starts.
  if (workerType == WorkerType::Cashier && !(selectedCustomer && selectedCustomer->isAvailable)) {
    CashierStopCurrentOder();
    return;
  }
  isDropping = true;
  isTrashing = false;
  isGetting = false;
  currentWaitCount = 0.0f;
  if (workerType == WorkerType::Cashier) {
    // If the target is gone no walk starts, and DropStep deals with it on the next step.
    if (selectedCustomer) WalkTo(*selectedCustomer);
  } else if (selectedReceiver) {
    WalkTo(*selectedReceiver);
  }
  if (animator) animator->speed = aniSpeed;
  Trigger("Holding");
}

void WorkerAI::GoTrash() {
  currentWaitCount = 0.0f;
  isTrashing = true;
  isDropping = false;
  isGetting = false;
  if (trash) WalkTo(*trash);
  if (animator) animator->speed = aniSpeed;
}

// Leaves the goods in hand; IdleStep then decides whether they are trashed or kept.
void WorkerAI::CashierStopCurrentOder() {
  isGetting = isDropping = isTrashing = false;
  isWalking = false;
  if (animator) animator->speed = 0.5f;
  currentWaitCount = 0.0f;
  if (Carried() == 0) Trigger("Idle");
}

void WorkerAI::StopAnimation() {
  // Runs delayed after a pick-up, so a walk may have begun meanwhile and must not be frozen.
  if (!isWalking && animator) animator->speed = 0.0f;
}

void WorkerAI::UpgradeSpeed() {
  isUpgraded = true;
  ApplySpeed();
}

void WorkerAI::StartRVSpeedUp() {
  isInSpeedUp = true;
  ApplySpeed();
}

void WorkerAI::StopRVSpeedUp() {
  isInSpeedUp = false;
  ApplySpeed();
}

// Recomputed from both flags each time, so the upgrade and the bonus can come and go in either
// order without adding up. The agent is looked up here too, for calls that come before OnStart.
void WorkerAI::ApplySpeed() {
  if (!agent) agent = GetComponent<engine::NavMeshAgent>();
  if (agent) agent->speed = (isUpgraded ? kUpgradedSpeed : kWorkerSpeed) * (isInSpeedUp ? Helper::kSpeedUpFactor : 1.0f);
}

void WorkerAI::UpgradeCapacity() {
  if (!collectedResources) return;
  ++collectedResources->capacity;
  // GetStep reads this flag, and a stale true would stop it from filling the new slot.
  collectedResources->isFull = false;
}

engine::Routine WorkerAI::WorkFlow() {
  for (;;) {
    Step();
    co_await engine::WaitForSeconds(kStepSeconds);
  }
}

void WorkerAI::Step() {
  if (isWalking) return;
  if (isGetting) {
    GetStep();
  } else if (isDropping) {
    DropStep();
  } else if (isTrashing) {
    TrashStep();
  } else {
    IdleStep();
  }
}

void WorkerAI::StartGetting() {
  isGetting = true;
  if (!selectedFinishProduct) return;
  // Already headed for that spot: with no new walk, GetStep runs on the next step.
  if (agent && glm::length(agent->Destination() - selectedFinishProduct->transform().Position()) < 1e-5f) return;
  if (animator) animator->speed = aniSpeed;
  Trigger("Walking");
  WalkTo(*selectedFinishProduct);
}

void WorkerAI::GetStep() {
  const bool full = collectedResources && collectedResources->isFull;
  // Successful pick-ups do not reset the count, so misses add up over the whole errand. With a
  // limit of 3, the step after the third miss ends it, and a Worker delivers whatever it has.
  if (currentWaitCount >= Max_waitCount) {
    if (workerType == WorkerType::Worker) {
      if (Carried() == 0) {
        Trigger("Idle");
        isGetting = false;
      } else {
        GoDropping();
      }
    } else if (Carried() > 1) {
      GoDropping();
    } else {
      CashierStopCurrentOder();
    }
    return;
  }
  FinishProduct* source = selectedFinishProduct.Get();
  if (workerType == WorkerType::Cashier && (customerProAmout <= 0 || source == nullptr || source->currentLoad <= 0 || full)) {
    // With goods still on the stack, the order's count is met or the hands are full, so delivery
    // starts. An empty or missing stack only adds to the wait.
    if (source != nullptr && source->currentLoad > 0) {
      GoDropping();
    } else {
      currentWaitCount += 1.0f;
    }
    return;
  }
  if (full) {
    GoDropping();
    return;
  }
  if (source != nullptr && source->CheckResourcesFromWorker(gameObject())) {
    Trigger("Holding");
    // The name must match the operation bound in Reflect.
    Invoke("StopAnimation", kStopAnimationDelay);
    if (workerType == WorkerType::Cashier) --customerProAmout;
  } else {
    currentWaitCount += 1.0f;
  }
}

void WorkerAI::DropStep() {
  if (workerType == WorkerType::Cashier) {
    CustomerPoint* point = selectedCustomer.Get();
    if (point != nullptr && point->isAvailable && point->CheckIfOrderStillValid(selectResourcesType) && Carried() > 0) {
      const int before = Carried();
      point->CheckResourcesFromWorker(gameObject());
      // Success is judged by the carried count going down. For the Cashier, one step without a
      // hand-over is enough to go to the trash.
      if (Carried() == before) GoTrash();
    } else {
      CashierStopCurrentOder();
    }
    return;
  }
  if (Carried() == 0) {
    Trigger("Idle");
    if (animator) animator->speed = aniSpeed;
    isDropping = false;
    return;
  }
  const int before = Carried();
  if (selectedReceiver) selectedReceiver->CheckResourcesFromWorker(gameObject());
  // A vanished input counts as a miss too, so the Worker cannot wait at it forever. The limit is
  // tested right after, so the third miss itself leads to the trash.
  if (Carried() == before) currentWaitCount += 1.0f;
  if (currentWaitCount >= Max_waitCount) GoTrash();
}

void WorkerAI::TrashStep() {
  // Repeats each step until the hands are empty; without a trash can the errand ends at once.
  if (Carried() > 0 && trash) {
    trash->TrashFromWorker(gameObject());
    return;
  }
  if (trash && trash->isOpen) trash->isOpen = false;
  isTrashing = false;
  if (animator) animator->speed = aniSpeed;
  Trigger("Idle");
}

void WorkerAI::IdleStep() {
  if (workerType == WorkerType::Worker) {
    if (LookingForItem()) {
      // A Worker looks for work even with goods in hand, and goes to the idle pose only when
      // empty-handed.
      StartGetting();
    } else if (Carried() == 0) {
      if (animator) animator->speed = aniSpeed;
      Trigger("Idle");
    }
    return;
  }
  if (Carried() > 1) {
    GoTrash();
  } else if (LookingForCustomer()) {
    StartGetting();
  } else if (Carried() == 0) {
    if (animator) animator->speed = aniSpeed;
    Trigger("Idle");
  }
}

}  // namespace game
