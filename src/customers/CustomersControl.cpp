/*
 * Keeps a market area stocked with figures: an endless coroutine creates copies near a spawn
 * centre, counts them in, and waits longer when neither kind has room. The ways of starting it
 * meet in StartFlow, which hands KeepRunning the same loop handle each time. Departures come in
 * through CustomerLeft and MartCustomerLeft, and the counts they lower are what the loop reads to
 * find room. A started flow is remembered, so that enabling the area again resumes the loop.
 */
#include "customers/CustomersControl.h"

#include <algorithm>

#include "customers/Cashier.h"
#include "customers/CustomerFU.h"
#include "customers/MarketVisitor.h"
#include "engine/Engine.h"
#include "frame/GameManager.h"
#include "presentation/AppearScript.h"
#include "presentation/MultipleTargetsCamera.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

// New figures appear up to 5 m either side of the spawn centre, facing -x.
constexpr float kMarketSpawnSpread = 5.0f;
constexpr float kMarketSpawnHeading = -90.0f;
// A full area is looked at again this long after.
constexpr double kMarketFullWait = 20.0;
// The first desk's opening: three visitors pay on arrival and go.
constexpr int kMarketInstantPayers = 3;
// The camera visits the opened desk 2 s after the effect, for 2 s.
constexpr double kMarketVisitDelay = 2.0;
constexpr float kMarketVisitHold = 2.0f;

}  // namespace

void CustomersControl::OnEnable() {
  // After the first start, enabling only takes the loop up again; the desk and the instant payers
  // are not touched a second time.
  if (flowStarted_) {
    KeepRunning(loop_, [this] { return CustomerControl(); });
    return;
  }
  if (startOnEnable) {
    if (isFirstCashier) GrantInstantPayers();
    StartCustomerCycle();
  }
}

void CustomersControl::StartFlow() {
  flowStarted_ = true;
  KeepRunning(loop_, [this] { return CustomerControl(); });
}

void CustomersControl::GrantInstantPayers() {
  // The flag outlives the payers: once the count has run down from 3 to 0, a later
  // ShowSectionEffect must not refill it.
  if (instantPayersGranted_) return;
  instantPayersGranted_ = true;
  instantPayCount = kMarketInstantPayers;
}

void CustomersControl::StartCustomerCycle() {
  if (cashier) cashier->gameObject().SetActive(true);
  StartFlow();
}

void CustomersControl::StartGenCustomer() { StartFlow(); }

void CustomersControl::ShowSectionEffect() { StartCoroutine(SectionCompleteCoro()); }

engine::Routine CustomersControl::SectionCompleteCoro() {
  if (isFirstCashier) GrantInstantPayers();
  GameObject* desk = cashier ? &cashier->gameObject() : nullptr;
  if (desk != nullptr) {
    // The script is switched on before the desk is activated, so that it is already enabled when
    // the desk comes up.
    if (auto* appear = desk->GetComponent<AppearScript>()) appear->SetEnabled(true);
    desk->SetActive(true);
  }
  StartFlow();
  if (desk != nullptr) {
    if (GameObject* manager = engine().FindWithTag("GameManager"))
      if (auto* game = manager->GetComponent<GameManager>()) game->ShowWinEffect(desk->transform().Position());
  }
  co_await engine::WaitForSeconds(kMarketVisitDelay);
  if (desk != nullptr)
    if (auto* camera = MultipleTargetsCamera::Main(engine())) camera->TempZoomTo(*desk, 0.0f, kMarketVisitHold, false);
}

engine::Routine CustomersControl::CustomerControl() {
  for (;;) {
    // Both are decided before anything is created, so one round adds at most one of each kind. A
    // missing template counts as no room.
    const bool visitorRoom = customerObj && currentExistingCustomer < maxNumOfCustomer;
    const bool shopperRoom = martCustomerObj && currentExistingMartCustomer < maxNumOfMartCustomer;
    if (visitorRoom || shopperRoom) {
      if (visitorRoom) GenCustomer();
      if (shopperRoom) GenMartCustomer();
      co_await engine::WaitForSeconds(genCustomerInteval);
    } else {
      co_await engine::WaitForSeconds(kMarketFullWait);
    }
    // This wait comes on top of the one in either branch: with the default 0.5 s, rounds with room
    // are 1 s apart and a full area is looked at again after 20.5 s.
    co_await engine::WaitForSeconds(genCustomerInteval);
  }
}

void CustomersControl::Send(GameObject& figure) {
  for (const auto& component : figure.Components())
    if (auto* visitor = dynamic_cast<MarketVisitor*>(component.get())) visitor->SentBy(*this);
}

// Does not look at maxNumOfCustomer itself; the loop does, so a direct call can go above the
// limit.
void CustomersControl::GenCustomer() {
  if (!customerObj) return;
  const float r = engine().random().Range(-1.0f, 1.0f);
  const Vec3 centre = PosCenter ? PosCenter->transform().Position() : transform().Position();
  GameObject& visitor = engine().Instantiate(*customerObj, &transform());
  visitor.transform().SetPosition(centre + Vec3(-kMarketSpawnSpread * r, 0.0f, 0.0f));
  visitor.transform().SetEulerAngles(Vec3(0.0f, kMarketSpawnHeading, 0.0f));
  Send(visitor);
  currentExistingCustomer += 1;
  if (instantPayCount > 0) {
    if (auto* fu = visitor.GetComponent<CustomerFU>()) fu->instantPay = true;
    instantPayCount -= 1;
  }
}

void CustomersControl::GenMartCustomer() {
  if (!martCustomerObj) return;
  const float r = engine().random().Range(-1.0f, 1.0f);
  const Vec3 centre = PosCenter ? PosCenter->transform().Position() : transform().Position();
  GameObject& shopper = engine().Instantiate(*martCustomerObj, &transform());
  shopper.transform().SetPosition(centre + Vec3(-kMarketSpawnSpread * r, 0.0f, 0.0f));
  shopper.transform().SetEulerAngles(Vec3(0.0f, kMarketSpawnHeading, 0.0f));
  Send(shopper);
  currentExistingMartCustomer += 1;
}

// Held at zero: a count of -1 against a limit of 5 would let six visitors in.
void CustomersControl::CustomerLeft() { currentExistingCustomer = std::max(0, currentExistingCustomer - 1); }

void CustomersControl::MartCustomerLeft() {
  currentExistingMartCustomer = std::max(0, currentExistingMartCustomer - 1);
}

}  // namespace game
