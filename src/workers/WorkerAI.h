// WorkerAI: a self-directed worker that needs no configured targets; it looks over the whole
// scene for work every half second.
//   Worker   keeps machines supplied: picks an input stack with room whose kind some active
//            output stack makes, fetches from that output and delivers; what the input will
//            not take after three tries goes to the trash can.
//   Cashier  serves customer points: picks an open order, fetches the ordered kind and hands
//            it over; what the point will not take goes to the trash. A single leftover item
//            is kept for the next order.
// Each errand (getting, dropping, trashing) allows Max_waitCount failed attempts. The worker
// carries its own stack (collectedResources) and has no Player, so the joystick never moves
// it. The helpers' bonus speeds it up as it does the helpers. Nothing is saved.
#pragma once

#include <span>

#include "base/ResourcesType.h"
#include "customers/CustomerPoint.h"
#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/CollectedResources.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"
#include "stations/Trash.h"

namespace game {

enum class WorkerType : int { Worker = 0, Cashier = 1 };

class WorkerAI : public engine::Component {
  HAYSTACK_COMPONENT(WorkerAI)

 public:
  static constexpr float kWorkerSpeed = 4.0f;
  static constexpr double kStepSeconds = 0.5;
  // Random picks per look for work.
  static constexpr int kPicks = 10;

  WorkerType workerType = WorkerType::Worker;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  float aniSpeed = 0.5f;
  engine::Handle<CollectedResources> collectedResources;
  engine::Handle<Trash> trash;
  bool isWalking = false;
  bool isGetting = false;
  bool isDropping = false;
  bool isTrashing = false;
  engine::Handle<Receiver> selectedReceiver;
  engine::Handle<CustomerPoint> selectedCustomer;
  ResourcesType selectResourcesType = ResourcesType::None;
  engine::Handle<FinishProduct> selectedFinishProduct;
  int customerProAmout = 0;
  float currentWaitCount = 0.0f;
  float Max_waitCount = 3.0f;
  bool isUpgraded = false;
  bool isInSpeedUp = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("workerType", &WorkerAI::workerType);
    b.Field("agent", &WorkerAI::agent);
    b.Field("animator", &WorkerAI::animator);
    b.Field("aniSpeed", &WorkerAI::aniSpeed);
    b.Field("collectedResources", &WorkerAI::collectedResources);
    b.Field("trash", &WorkerAI::trash);
    b.Field("isWalking", &WorkerAI::isWalking);
    b.Field("isGetting", &WorkerAI::isGetting);
    b.Field("isDropping", &WorkerAI::isDropping);
    b.Field("isTrashing", &WorkerAI::isTrashing);
    b.Field("selectedReceiver", &WorkerAI::selectedReceiver);
    b.Field("selectedCustomer", &WorkerAI::selectedCustomer);
    b.Field("selectResourcesType", &WorkerAI::selectResourcesType);
    b.Field("selectedFinishProduct", &WorkerAI::selectedFinishProduct);
    b.Field("customerProAmout", &WorkerAI::customerProAmout);
    b.Field("currentWaitCount", &WorkerAI::currentWaitCount);
    b.Field("Max_waitCount", &WorkerAI::Max_waitCount);
    b.Field("isUpgraded", &WorkerAI::isUpgraded);
    b.Field("isInSpeedUp", &WorkerAI::isInSpeedUp);
    b.Operation("StopAnimation", &WorkerAI::StopAnimation);
    b.Operation("UpgradeSpeed", &WorkerAI::UpgradeSpeed);
    b.Operation("UpgradeCapacity", &WorkerAI::UpgradeCapacity);
    b.Operation("StartRVSpeedUp", &WorkerAI::StartRVSpeedUp);
    b.Operation("StopRVSpeedUp", &WorkerAI::StopRVSpeedUp);
  }

  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;

  bool LookingForItem();
  bool LookingForCustomer();
  void GoDropping();
  void GoTrash();
  void CashierStopCurrentOder();
  void StopAnimation();
  void UpgradeSpeed();
  void UpgradeCapacity();
  // The helpers' bonus: walks kSpeedUpFactor times as fast until stopped.
  void StartRVSpeedUp();
  void StopRVSpeedUp();
  // One step of the work loop (the sequence runs it every half second).
  void Step();

 private:
  engine::Routine WorkFlow();
  void StartGetting();
  void GetStep();
  void DropStep();
  void TrashStep();
  void IdleStep();
  void WalkTo(const engine::Component& station);
  void Trigger(const char* name);
  // The agent's speed from the upgrade and the bonus.
  void ApplySpeed();
  [[nodiscard]] int Carried() const;
  // The first active output stack making `kind`, or null.
  [[nodiscard]] FinishProduct* OutputOf(ResourcesType kind) const;

  engine::RoutineHandle flow_;
};

}  // namespace game

template <>
struct engine::EnumTraits<game::WorkerType> {
  static std::span<const engine::EnumEntry> Entries();
};
