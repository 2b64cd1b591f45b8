#pragma once
// Workers: the hands a player hires. A Helper walks the level's navigation mesh with its own
// carried stack and does one carrying job in a loop, fixed by `helperType`:
//   Chicken       the farm hand: harvests the corn plots (`corns`) into the trough
//                 (`cornReceiver`), or carries eggs from the pen's shelf (`finishedEgg`) to an
//                 egg input stack (`EggReceiver`, the kitchen's cooker);
//   ChickenBrown  the same, and rice from `finishedRice` to `RiceReceiver`;
//   Restaurant    the waiter: takes an open order at one of `customerPoints`, fetches the food
//                 from the kitchen's output stack that makes it and serves it.
//   Mart          the mart helper: takes honey, candles or cakes from their output stacks
//                 (`honeyOutput`, `candleOutput`, `honeyCakeOutput`) to a shelf that has room.
// Flags on a Chicken helper: `isBeeHelper` makes it the bee hand: flowers (`Flowers`) to a
// flower trough (`FlowersReceivers`), and bees caught in a bee field (`beeFields`, never the
// last bee of a swarm) to a hatcher (`beeHatchers`). `isCashier` on any helper sends it to
// `cashier` once, where it takes over the desk's bills for good.
// Each time it picks a target at random among those that can take work now. A take or a give
// that fails counts one failed attempt a half second; the attempt that makes the count pass
// `Max_waitCount` (the fourth, by default) ends the action. A load a target cannot take goes
// to a trash can (`trashes`). Walks end after kWalkTimeout whether or not they arrived.
//
// Hiring: a helper not yet hired stands under its `hireMeBubble`, shaking hands now and then.
// A buy zone lists the helper among its unlock objects; paying it off calls Unlocked() and the
// unlock record brings the hire back on the next start. Nothing of the job is saved: a
// restarted helper starts idle and empty-handed.
//
// Switched off and on, the helper keeps its action and targets, walks on to its target and
// resumes the loop (KeepRunning); its carried items settle back onto its stack.

#include <string_view>
#include <vector>

#include "animals/BeeField.h"
#include "animals/BeeHatcher.h"
#include "animals/CornControl.h"
#include "customers/Cashier.h"
#include "base/ResourcesType.h"
#include "customers/CustomerPoint.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"
#include "stations/ShelvesControl.h"
#include "stations/Trash.h"
#include "workers/HelperEnums.h"

namespace engine {
class Animator;
class NavMeshAgent;
class ParticleEffect;
}  // namespace engine

namespace game {

class CollectedResources;

class Helper : public engine::Component {
  HAYSTACK_COMPONENT(Helper)

 public:
  HelperType helperType = HelperType::Chicken;
  bool isSecondFarm = false;
  bool isUnlocked = false;
  engine::Handle<engine::GameObject> hireMeBubble;
  ChickenHelperAction currentAction = ChickenHelperAction::Idle;
  RestaurantHelperAction restaurantHelperAction = RestaurantHelperAction::Idle;
  float currentWaitCount = 0.0f;
  float Max_waitCount = 3.0f;
  float aniSpeed = 0.5f;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> animator;
  engine::Handle<CollectedResources> collectedResources;
  std::vector<engine::Handle<CornControl>> corns;
  engine::Handle<Receiver> cornReceiver;
  engine::Handle<Receiver> EggReceiver;
  engine::Handle<Receiver> RiceReceiver;
  engine::Handle<FinishProduct> finishedEgg;
  engine::Handle<FinishProduct> finishedRice;
  std::vector<engine::Handle<Trash>> trashes;
  std::vector<engine::Handle<CustomerPoint>> customerPoints;
  engine::Handle<FinishProduct> FinishedKFC;
  engine::Handle<FinishProduct> FinishedFriedEgg;
  engine::Handle<FinishProduct> FinishedNugget;
  engine::Handle<FinishProduct> FinishedCheese;
  engine::Handle<FinishProduct> FinishedSausage;
  engine::Handle<FinishProduct> FinishedSteak;
  engine::Handle<CustomerPoint> currentCustomerPoint;
  ResourcesType currentFoodType = ResourcesType::None;
  engine::Handle<FinishProduct> currentCooker;
  int foodRequiredNum = 0;
  engine::Handle<CornControl> currentTargetCorn;
  engine::Handle<Trash> currentTargetTrash;
  bool isInSpeedUp = false;
  engine::Handle<engine::ParticleEffect> SpeedUpEffect;
  // The bee hand.
  bool isBeeHelper = false;
  std::vector<engine::Handle<CornControl>> Flowers;
  std::vector<engine::Handle<Receiver>> FlowersReceivers;
  std::vector<engine::Handle<BeeField>> beeFields;
  std::vector<engine::Handle<BeeHatcher>> beeHatchers;
  engine::Handle<engine::GameObject> targetBee;
  engine::Handle<BeeField> targetBeefield;
  engine::Handle<BeeHatcher> targetBeeHacter;
  // The mart helper.
  std::vector<engine::Handle<ShelvesControl>> shelves;
  std::vector<engine::Handle<FinishProduct>> honeyOutput;
  engine::Handle<FinishProduct> candleOutput;
  engine::Handle<FinishProduct> honeyCakeOutput;
  engine::Handle<ShelvesControl> targetShelf;
  engine::Handle<FinishProduct> targetFinishProduct;
  ProductType targetProductType = ProductType::Honey;
  // The cashier.
  bool isCashier = false;
  engine::Handle<Cashier> cashier;
  bool isGoingToCashier = false;

  // Seconds between the checks of a helper waiting to be hired, and between work steps.
  static constexpr float kHireCheck = 2.0f;
  static constexpr float kWorkStep = 0.5f;
  // A walk that has not arrived after this long ends as if it had failed: a target off the
  // mesh or behind a closed gate must not hold the helper for good. The farm is crossed in
  // well under it.
  static constexpr float kWalkTimeout = 30.0f;
  // How far from a station's position the walk looks for a point of the mesh to stand on
  // (stations are solid, their centre is not walkable).
  static constexpr float kStandReach = 3.0f;
  static constexpr float kSpeedUpFactor = 1.8f;
  // The pause after a harvest before the next plot is chosen, so the pick-up reads.
  static constexpr float kHarvestPause = 0.4f;

  template <class B>
  static void Reflect(B& b);

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

  void Unlocked();
  void StartRVSpeedUp();
  void StopRVSpeedUp();
  void UpdateSpeed(int lv);
  void UpdateCapacity(int lv);

  // The farm hand's loop (HelperFarmWork.cpp).
  void LookForTask();
  void FindTargetCorn();
  void StartEggAction();
  void StartGetRice();
  void StartDropRice();
  void StartDropEgg();
  void StartDropCorn();
  // Shared by both loops.
  void StartIdle();
  void StartTrashing();
  // The waiter's loop (HelperKitchenWork.cpp).
  void FindCustomer();
  void StartDropFood();
  // The bee hand's bee job, the mart helper's loop and the cashier (HelperHiveAndMartWork.cpp).
  void StartBeeCatch();
  void StartDropBee();
  void CashierReady();

  [[nodiscard]] bool IsFinishWalk() const;
  [[nodiscard]] int Carried() const;
  [[nodiscard]] bool IsCarryingFull() const;
  // The kitchen output stack that makes a kind, or null when there is none (or it is off).
  [[nodiscard]] FinishProduct* CookerFor(ResourcesType kind) const;

  engine::Routine WorkFlow();

 private:
  enum class Attempt { Done, Failed, GaveUp };
  // Counts a failed attempt (or sets `trigger` on success) and says whether the action ends.
  Attempt Try(bool succeeded, std::string_view trigger);
  void ResetAttempts() { currentWaitCount = 0.0f; }

  void WorkStep();
  void FarmStep();
  void KitchenStep();
  void FarmArrived();
  void BeeArrived();
  void MartStep();
  void MartArrived();
  void CashierStep();
  // The mart helper's next shelf and where its goods come from; false when no shelf has room.
  bool FindShelfJob();
  void KitchenArrived();
  void TrashArrived();
  // Trash or idle: whatever is carried goes to the trash, an empty helper idles.
  void TrashOrIdle();
  // The walk to a stack to take from, or to a stack to hand the load to.
  void StartFetch(const engine::Handle<FinishProduct>& source);
  void StartDrop(ChickenHelperAction action, const engine::Handle<Receiver>& target);
  // The walk ran out of time: the helper stops trying to reach its target.
  void WalkGaveUp();

  // Walks toward the target's world position; false (nothing started) when there is no
  // target, no agent or no mesh near it.
  bool WalkTo(engine::GameObject* target);
  void Repath();
  void Trigger(std::string_view name);
  void SetAnimationSpeed(float speed);
  void TriggerWalkingIfEmpty();
  void EndHeldItemsFlight();

  engine::RoutineHandle work_;
  engine::Handle<engine::GameObject> walkTarget_;
  float walkTime_ = 0.0f;
  bool walking_ = false;
  bool repath_ = false;
};

template <class B>
void Helper::Reflect(B& b) {
  b.Field("helperType", &Helper::helperType);
  b.Field("isSecondFarm", &Helper::isSecondFarm);
  b.Field("isUnlocked", &Helper::isUnlocked);
  b.Field("hireMeBubble", &Helper::hireMeBubble);
  b.Field("currentAction", &Helper::currentAction);
  b.Field("restaurantHelperAction", &Helper::restaurantHelperAction);
  b.Field("currentWaitCount", &Helper::currentWaitCount);
  b.Field("Max_waitCount", &Helper::Max_waitCount);
  b.Field("aniSpeed", &Helper::aniSpeed);
  b.Field("agent", &Helper::agent);
  b.Field("animator", &Helper::animator);
  b.Field("collectedResources", &Helper::collectedResources);
  b.Field("corns", &Helper::corns);
  b.Field("cornReceiver", &Helper::cornReceiver);
  b.Field("EggReceiver", &Helper::EggReceiver);
  b.Field("RiceReceiver", &Helper::RiceReceiver);
  b.Field("finishedEgg", &Helper::finishedEgg);
  b.Field("finishedRice", &Helper::finishedRice);
  b.Field("trashes", &Helper::trashes);
  b.Field("customerPoints", &Helper::customerPoints);
  b.Field("FinishedKFC", &Helper::FinishedKFC);
  b.Field("FinishedFriedEgg", &Helper::FinishedFriedEgg);
  b.Field("FinishedNugget", &Helper::FinishedNugget);
  b.Field("FinishedCheese", &Helper::FinishedCheese);
  b.Field("FinishedSausage", &Helper::FinishedSausage);
  b.Field("FinishedSteak", &Helper::FinishedSteak);
  b.Field("currentCustomerPoint", &Helper::currentCustomerPoint);
  b.Field("currentFoodType", &Helper::currentFoodType);
  b.Field("currentCooker", &Helper::currentCooker);
  b.Field("foodRequiredNum", &Helper::foodRequiredNum);
  b.Field("currentTargetCorn", &Helper::currentTargetCorn);
  b.Field("currentTargetTrash", &Helper::currentTargetTrash);
  b.Field("isInSpeedUp", &Helper::isInSpeedUp);
  b.Field("SpeedUpEffect", &Helper::SpeedUpEffect);
  b.Field("isBeeHelper", &Helper::isBeeHelper);
  b.Field("Flowers", &Helper::Flowers);
  b.Field("FlowersReceivers", &Helper::FlowersReceivers);
  b.Field("beeFields", &Helper::beeFields);
  b.Field("beeHatchers", &Helper::beeHatchers);
  b.Field("targetBee", &Helper::targetBee);
  b.Field("targetBeefield", &Helper::targetBeefield);
  b.Field("targetBeeHacter", &Helper::targetBeeHacter);
  b.Field("shelves", &Helper::shelves);
  b.Field("honeyOutput", &Helper::honeyOutput);
  b.Field("candleOutput", &Helper::candleOutput);
  b.Field("honeyCakeOutput", &Helper::honeyCakeOutput);
  b.Field("targetShelf", &Helper::targetShelf);
  b.Field("targetFinishProduct", &Helper::targetFinishProduct);
  b.Field("targetProductType", &Helper::targetProductType);
  b.Field("isCashier", &Helper::isCashier);
  b.Field("cashier", &Helper::cashier);
  b.Field("isGoingToCashier", &Helper::isGoingToCashier);
  b.Operation("Unlocked", &Helper::Unlocked);
  b.Operation("StartRVSpeedUp", &Helper::StartRVSpeedUp);
  b.Operation("StopRVSpeedUp", &Helper::StopRVSpeedUp);
  b.Operation("LookForTask", &Helper::LookForTask);
  b.Operation("FindTargetCorn", &Helper::FindTargetCorn);
  b.Operation("FindCustomer", &Helper::FindCustomer);
  b.Operation("StartIdle", &Helper::StartIdle);
  b.Operation("StartTrashing", &Helper::StartTrashing);
  b.Operation("CashierReady", &Helper::CashierReady);
}

}  // namespace game
