/*
 * Keeps a pile of money: sales add to an amount owed and put bills on the pile, and the player's
 * touch pays that amount out and sends the bills flying to the player. AddMoney and ShowMoney fill
 * `moneys`; CollectMoney moves its bills to FlyingMoneys, and FlyMoneyCoro takes each one off that
 * list when its flight ends. The amount owed lives in targetAmount, apart from the number of
 * bills, which is only the look of the pile. Appearing and flying are coroutines tracked in
 * appearing_ and flights_, so that OnEnable can mend those cut short.
 */
#include "customers/MoneyZone.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Saturating.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/DeviceService.h"
#include "engine/present/Outline.h"
#include "engine/present/ParticleEffect.h"
#include "engine/present/Renderer.h"
#include "frame/MoneyManager.h"
#include "frame/SoundManager.h"
#include "player/CollectedResources.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
// Bills aim a little above the player's origin, at the chest.
constexpr Vec3 kPlayerAim{0.5f, 0.5f, 0.5f};
// A sale that names no amount pays 3 to 9.
constexpr int kAnyAmountMin = 3;
constexpr int kAnyAmountMaxExclusive = 10;
// A collected bill first pops up and aside (up to these distances, at this speed, spinning
// by this many degrees a frame), waits up to a moment, then flies to the player.
constexpr float kPopSideways = 2.0f;
constexpr float kPopHeightMin = 3.0f;
constexpr float kPopHeightMax = 5.0f;
constexpr float kPopDepth = 1.0f;
constexpr float kPopSpeed = 20.0f;
constexpr Vec3 kPopSpin{0.0f, 10.0f, 10.0f};
constexpr float kPopPauseMax = 0.2f;
constexpr float kFlightSpeed = 40.0f;
// A shown pile is 10 to 19 bills, held still for a second before it falls; its effect lasts.
constexpr int kPileMin = 10;
constexpr int kPileMaxExclusive = 20;
constexpr double kPileFallDelay = 1.0;
constexpr double kPileEffectLife = 3.0;

}  // namespace

// The more bills lie there, the more money one new bill stands for. With 24 bills lying the
// divisor is 4, so a sale of 12 adds 3 bills; a sale of 3 adds none, though its value still
// counts.
int MoneyZone::BillDivisor(int billsLying) {
  if (billsLying < 10) return 1;
  if (billsLying < 20) return 2;
  if (billsLying < 40) return 4;
  if (billsLying < 60) return 6;
  if (billsLying < 100) return 8;
  if (billsLying < 200) return 10;
  return 20;
}

GameObject* MoneyZone::FindPlayer() {
  // Looked up again whenever the handle is empty, so a player that appears after OnStart is still
  // found.
  if (!player) player = engine().FindWithTag("Player");
  return player.Get();
}

GameObject* MoneyZone::FindGameManager() {
  if (!gameManager) gameManager = engine().FindWithTag("GameManager");
  return gameManager.Get();
}

void MoneyZone::OnStart() {
  static_cast<void>(FindGameManager());
  static_cast<void>(FindPlayer());
  // Must come before the opening amount, because AddMoney copies whatever moneyObj is at that
  // time.
  if (InGame && moneyObjInGame) moneyObj = moneyObjInGame;
  if (initalAmount > 0) AddMoney(initalAmount, true);
}

void MoneyZone::OnEnable() {
  // Switching off stopped the bills' sequences: hidden bills show, flying ones fly on.
  for (const BillMove& m : appearing_) {
    if (m.bill && !IsRunning(m.routine)) m.bill->SetActive(true);
  }
  appearing_.clear();
  DropFinished(flights_);
  // Walks a copy, because FlyMoneyCoro erases from FlyingMoneys and would upset a loop running
  // over the list itself.
  const auto flying = FlyingMoneys;
  for (const auto& bill : flying) {
    const bool moving = std::any_of(flights_.begin(), flights_.end(), [&](const BillMove& m) { return m.bill == bill; });
    if (!moving) Fly(bill);
  }
}

void MoneyZone::Fly(const Handle<GameObject>& bill) {
  flights_.push_back({bill, StartCoroutine(FlyMoneyCoro(bill))});
}

void MoneyZone::OnTriggerEnter(engine::Collider& other) { PlayerStays(other.gameObject()); }
void MoneyZone::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }
void MoneyZone::OnTriggerExit(engine::Collider&) { SomethingLeft(); }

// Called on entering and on staying, so money that arrives while the player already stands in the
// zone is collected too.
void MoneyZone::PlayerStays(GameObject& other) {
  if (!other.CompareTag("Player")) return;
  // The value must match the bills' sales: a ShowMoney pile adds bills without value.
  if (targetAmount == numOfMoney && targetAmount > 0 && !isCollecting && !InGame) CollectMoney();
}

// Forgets entries whose bill is gone or whose sequence has ended; without this the lists would
// grow with each sale and collection.
void MoneyZone::DropFinished(std::vector<BillMove>& moves) const {
  std::erase_if(moves, [this](const BillMove& m) { return !m.bill || !IsRunning(m.routine); });
}

void MoneyZone::SomethingLeft() {
  if (InGame) collectSpeedAdj = 1.0f;
}

void MoneyZone::AddMoney(int amount, bool withDelay) {
  if (isMax) return;
  if (amount == 0) amount = engine().random().Range(kAnyAmountMin, kAnyAmountMaxExclusive);
  // The value is booked before the bills are worked out. The returns further down therefore skip
  // only the look: the money is owed even when no bill is added.
  targetAmount = engine::AddSaturated(targetAmount, amount);
  numOfMoney = engine::AddSaturated(numOfMoney, amount);
  // However large the sale, the pile never holds more bills than its capacity.
  const int room = capacity - static_cast<int>(moneys.size());
  // With 12 bills lying, a sale of 9 asks for 9 / 2 = 4 bills; if there is room for 3, it gets 3.
  const int bills = std::min(amount / BillDivisor(static_cast<int>(moneys.size())), room);
  if (bills < 1) return;
  if (numOfMoney >= capacity) return;
  if (!moneyObj) return;
  if (withDelay) DropFinished(appearing_);
  for (int i = 0; i < bills; ++i) {
    GameObject& bill = engine().Instantiate(*moneyObj, &transform());
    // The size is read before the bill joins the list, so the first bill of an empty pile has
    // order 0.
    bill.transform().SetPosition(GetPosition(static_cast<int>(moneys.size())));
    moneys.emplace_back(&bill);
    // The first bill shows at once and the others follow one after another.
    const int delay = withDelay ? i : 0;
    if (delay <= 0) continue;
    appearing_.push_back({Handle<GameObject>(&bill), StartCoroutine(MoneyCoro(delay, Handle<GameObject>(&bill)))});
  }
}

engine::Routine MoneyZone::MoneyCoro(int delayTime, Handle<GameObject> money) {
  if (delayTime <= 0 || !money) co_return;
  money->SetActive(false);
  // Steps of 0.05 s: the fourth bill of a sale has delay 3 and shows after 0.15 s. The bill may be
  // destroyed during the wait, hence the second check of the handle.
  co_await engine::WaitForSeconds(delayTime * 0.05);
  if (money) money->SetActive(true);
}

// The first flag that is set picks the layout, in the order tested here. `order` matters only to
// the table layout and the plain stack at the end; the others work from the zone's own counters.
Vec3 MoneyZone::GetPosition(int order) const {
  const Vec3 p = transform().Position();
  if (isAccumalate) {
    const int n = static_cast<int>(moneys.size());
    // Layers of 25, five rows of five. With 37 bills lying, the next goes to layer 1, row 2,
    // column 2: one ver_margin up, two hor_margin along -x and two along -z.
    const int layer = n / 25;
    const int row = (n % 25) / 5;
    const int column = n % 5;
    return p - kForward * (hor_margin * static_cast<float>(column)) -
           Vec3(hor_margin * static_cast<float>(row), 0.0f, 0.0f) + kUp * (ver_margin * static_cast<float>(layer));
  }
  if (isKFCTable) return p + kUp * (static_cast<float>(order) * (isInCreative ? 0.2f : 0.08f));
  if (isCashier) {
    const int m = numOfMoney - 1;
    const int layer = m / 25;
    const int row = (m % 25) / 5;
    const int height = m % 5;
    return p - kForward * (hor_margin * static_cast<float>(layer)) + kRight * (hor_margin * static_cast<float>(row)) +
           kUp * (ver_margin * static_cast<float>(height));
  }
  if (InGame) {
    const int m = numOfMoney - 1;
    return p - kForward * (hor_margin * static_cast<float>(m / 10)) + kUp * (ver_margin * static_cast<float>(m % 10));
  }
  return p + kUp * (static_cast<float>(order) * 0.25f);
}

void MoneyZone::CollectMoney() {
  if (GameObject* manager = FindGameManager()) {
    if (auto* counter = manager->GetComponent<MoneyManager>()) counter->AddMoneyWithCount(targetAmount);
  }
  isCollecting = true;
  // The bills change lists before they fly, so a sale made during the flight starts a fresh pile
  // and cannot be mixed up with the one being collected.
  FlyingMoneys.insert(FlyingMoneys.end(), moneys.begin(), moneys.end());
  moneys.clear();
  numOfMoney = 0;
  engine().GetService<engine::HapticsService>().PlayLightSelection();
  if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayMoneySound();
  // A bill still flying from an earlier collection gets a second flight; the first to land
  // takes it off the list, the other finds it gone.
  const auto flying = FlyingMoneys;
  DropFinished(flights_);
  for (const auto& bill : flying) Fly(bill);
  // Collecting is what lifts the full mark, after which AddMoney accepts sales again.
  if (isMax) UnFull();
  isCollecting = false;
  targetAmount = 0;
  // Comes last, so that the calls find the zone emptied. Money added by one of them would be wiped
  // if targetAmount were reset afterwards.
  TellCollected();
}

void MoneyZone::TellCollected() {
  // A copy: a call may change the list (or destroy the zone's object at the end of the frame).
  const std::vector<engine::ButtonBinding> calls = onCollected;
  for (const auto& call : calls) {
    // A call that fails is reported and the remaining ones are still made.
    if (std::string problem = engine::CallBinding(call); !problem.empty()) {
      engine().diagnostics().Report(engine::DiagnosticCategory::Scheduling,
                                    "money zone \"" + gameObject().name + "\" collected: " + problem);
    }
  }
}

// The same target, component and operation are kept once, so registering again does not make the
// call happen twice.
void MoneyZone::AddCollectedCall(GameObject& target, std::string_view component, std::string_view operation) {
  const bool present = std::any_of(onCollected.begin(), onCollected.end(), [&](const engine::ButtonBinding& b) {
    return b.target.Get() == &target && b.component == component && b.operation == operation;
  });
  if (!present) onCollected.push_back({Handle<GameObject>(&target), std::string(component), std::string(operation)});
}

// Moves one bill in three stages: a pop up and aside, a short random pause, and the flight to the
// player. The handle is tested again after the waits, since the bill can be destroyed during them.
// Without a player the flight is skipped and the bill goes straight to the ending.
engine::Routine MoneyZone::FlyMoneyCoro(Handle<GameObject> money) {
  if (money) {
    if (isNotSeenAble) {
      if (auto* renderer = money->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
      if (auto* outline = money->GetComponent<engine::Outline>()) outline->SetEnabled(true);
    }
    // A bill still hidden by its appearance delay shows when it flies.
    money->SetActive(true);
    auto& random = engine().random();
    const Vec3 start = money->transform().Position();
    const Vec3 popTarget = start + Vec3(random.Range(-kPopSideways, kPopSideways), random.Range(kPopHeightMin, kPopHeightMax),
                                        random.Range(-kPopDepth, kPopDepth));
    // The share of the path covered per frame, fixed when the pop starts: over 4 m at a frame time
    // of 0.02 s it is 20 / 4 * 0.02 = 0.1, about ten frames.
    const float popStep = kPopSpeed / std::max(glm::distance(start, popTarget), 1e-4f) * time().deltaTime;
    float t = 0.0f;
    while (t <= 1.0f && money) {
      money->transform().Rotate(kPopSpin);
      t += popStep;
      money->transform().SetPosition(glm::mix(start, popTarget, std::clamp(t, 0.0f, 1.0f)));
      co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(random.Range(0.0f, kPopPauseMax));
    GameObject* target = FindPlayer();
    if (money && target != nullptr) {
      const Vec3 flightStart = money->transform().Position();
      // Both floors matter: the one on the distance avoids a division by zero when the bill is
      // already at its aim, the one on the frame time keeps the step above zero, since t would
      // otherwise never pass 1 and the loop would not end.
      const float step =
          kFlightSpeed / std::max(glm::distance(flightStart, target->transform().Position() + kPlayerAim), 1e-4f) *
          std::max(time().deltaTime, 1e-4f);
      t = 0.0f;
      while (t <= 1.0f && money && player) {
        t += step;
        // The end point is read anew each frame, so the bill lands on a player who keeps walking.
        money->transform().SetPosition(
            glm::mix(flightStart, player->transform().Position() + kPlayerAim, std::clamp(t, 0.0f, 1.0f)));
        co_await engine::NextFrame();
      }
    }
  }
  std::erase(FlyingMoneys, money);
  if (!money) co_return;
  // A landed bill is either handed to the carried resources or destroyed.
  if (isAddtoBack && backResources) {
    backResources->AddResouces(*money, false);
  } else {
    engine().Destroy(*money);
  }
}

// Drops a pile for show: its bills raise numOfMoney but not targetAmount. Bills and box are held
// for a second, then released by ActiveMoney.
void MoneyZone::ShowMoney() {
  const Handle<GameObject> bill = isCoins ? coinObj : moneyObj;
  if (bill) {
    const int n = engine().random().Range(kPileMin, kPileMaxExclusive);
    for (int i = 0; i < n; ++i) {
      GameObject& copy = engine().Instantiate(*bill, &transform());
      copy.transform().SetPosition(GetPosition(static_cast<int>(moneys.size())));
      moneys.emplace_back(&copy);
      ++numOfMoney;
      // Kinematic bodies ignore gravity, which keeps the bills in their stacked places until
      // ActiveMoney lets them fall.
      if (auto* body = copy.GetComponent<engine::Rigidbody>()) body->isKinematic = true;
      SetBoxColliderEnabled(false);
    }
  }
  if (winEffect) {
    GameObject& effect = engine().Instantiate(*winEffect, transform().Position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* particles = effect.GetComponent<engine::ParticleEffect>()) particles->Play();
    engine().Destroy(effect, kPileEffectLife);
  }
  Invoke("ActiveMoney", kPileFallDelay);
}

// Undoes both holds set by ShowMoney. It goes over the bills lying at that time, so one that has
// since moved to FlyingMoneys is not touched.
void MoneyZone::ActiveMoney() {
  SetBoxColliderEnabled(true);
  for (const auto& bill : moneys) {
    if (!bill) continue;
    if (auto* body = bill->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
  }
}

void MoneyZone::SetBoxColliderEnabled(bool on) {
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

// While isMax is set, AddMoney turns sales away entirely, value included.
void MoneyZone::Full() {
  if (isMax) return;
  isMax = true;
  if (MaxWord) MaxWord->SetActive(true);
}

void MoneyZone::UnFull() {
  if (!isMax) return;
  isMax = false;
  if (MaxWord) MaxWord->SetActive(false);
}

// Pays straight into the MoneyManager; neither the pile nor targetAmount changes.
void MoneyZone::Add1dollar() {
  if (GameObject* manager = FindGameManager()) {
    if (auto* counter = manager->GetComponent<MoneyManager>()) counter->AddMoney(1);
  }
}

}  // namespace game
