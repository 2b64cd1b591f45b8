#include "customers/BuyerZone.h"

#include <algorithm>

#include "base/CharacterAnimation.h"
#include "customers/Customer.h"
#include "customers/CustomerPoint.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "presentation/AppearScript.h"

namespace game {

using engine::Handle;
using engine::Vec3;

namespace {

const engine::Quat kFacingBack = engine::QuatFromEuler(Vec3(0.0f, 180.0f, 0.0f));

// Waits between arrivals, as shares of genInterval: a queue fills steadily, a table waits
// longer before its next group.
constexpr float kQueueWaitMin = 0.5f;
constexpr float kQueueWaitMax = 1.5f;
constexpr float kTableWaitMin = 2.5f;
constexpr float kTableWaitMax = 5.5f;
// A customer appears up to this far to either side of the spawn point, this far behind it
// (a table group: this close).
constexpr float kSpawnSpread = 3.0f;
constexpr float kSpawnBehind = 10.0f;
constexpr float kGroupSpawnBehind = 1.0f;
// Where it walks after being served: around the exit point, wide along x, shallow along z.
constexpr float kExitSpreadZ = 2.0f;
constexpr float kExitSpreadX = 15.0f;
// A queue customer first walks to a spot in front of the spawn point.
constexpr float kEntranceDepth = 5.0f;
constexpr float kEntranceSpread = 3.0f;
// A table group is 1 to 4 customers.
constexpr int kGroupMin = 1;
constexpr int kGroupMaxExclusive = 5;

}  // namespace

void BuyerZone::OnStart() {
  refreshTime = 1.0f;
  if (IsTableMode(customerType) || IsQueueMode(customerType)) loop_ = StartCoroutine(ModeLoop());
}

void BuyerZone::OnEnable() {
  // Switched off and on, the zone sends customers again; the first start is OnStart's.
  if (HasStarted() && (IsTableMode(customerType) || IsQueueMode(customerType)))
    KeepRunning(loop_, [this] { return ModeLoop(); });
}

engine::Routine BuyerZone::ModeLoop() {
  // Customers are sent to the entrance and the seats as they stand now: an area still growing
  // from its appear effect would seat them round where its table stands at a fraction of its size.
  while (AppearScript::AppearingAround(gameObject())) co_await engine::NextFrame();
  if (IsTableMode(customerType)) {
    co_await KFCCustomerChecker();
  } else {
    co_await GenCustomerCoro();
  }
}

engine::Routine BuyerZone::GenCustomerCoro() {
  while (true) {
    std::erase_if(customers, [](const Handle<Customer>& c) { return c.IsNull(); });
    if (static_cast<int>(customers.size()) < maxCustomers) SetCustomer();
    co_await engine::WaitForSeconds(engine().random().Range(kQueueWaitMin, kQueueWaitMax) * genInterval);
  }
}

engine::Routine BuyerZone::KFCCustomerChecker() {
  while (true) {
    if (customerPoints_A && !customerPoints_A->isTableAssigned) SetKFCCustomers();
    co_await engine::WaitForSeconds(engine().random().Range(kTableWaitMin, kTableWaitMax) * genInterval);
  }
}

Customer* BuyerZone::MakeCustomer(const Vec3& position) {
  if (!customerObj) return nullptr;
  engine::GameObject& copy = engine().Instantiate(*customerObj, position, kFacingBack);
  Customer* customer = copy.GetComponent<Customer>();
  if (customer == nullptr) {
    // A template without the figure's component cannot queue; drop the copy at once.
    engine().Destroy(copy);
    return nullptr;
  }
  customers.emplace_back(customer);
  return customer;
}

void BuyerZone::SetCustomer() {
  if (!PointA) return;
  auto& random = engine().random();
  const Vec3 a = PointA->transform().Position();
  const float r = random.Range(-kSpawnSpread, kSpawnSpread);
  Customer* customer = MakeCustomer(a + Vec3(-r, 0.0f, kSpawnBehind));
  if (customer == nullptr) return;
  const Vec3 b = PointB ? PointB->transform().Position() : a;
  const float r2 = random.Range(-kExitSpreadZ, kExitSpreadZ);
  const float r3 = random.Range(-kExitSpreadX, kExitSpreadX);
  const Vec3 pointB = b + Vec3(-r3, 0.0f, -r2);
  Vec3 entrance = a;
  if (IsQueueMode(customerType)) {
    const float r4 = random.Range(0.0f, kEntranceDepth);
    const float t = random.Range(-kEntranceSpread, kEntranceSpread);
    entrance = a + Vec3(t, 0.0f, -r4);
    if (CustomerPoint* point = GetCustomerPoint()) point->ReceiveCustomers(*customer, a);
  }
  customer->transform().SetRotation(kFacingBack);
  customer->EnterFactory(entrance, pointB, customerType);
}

CustomerPoint* BuyerZone::GetCustomerPoint() {
  if (!customerPoints_B) return customerPoints_A.Get();
  if (!customerPoints_A) return customerPoints_B.Get();
  const std::size_t a = customerPoints_A->customerLine.size();
  const std::size_t b = customerPoints_B->customerLine.size();
  if (a < b) return customerPoints_A.Get();
  if (b < a) return customerPoints_B.Get();
  return engine().random().Value() > 0.5f ? customerPoints_A.Get() : customerPoints_B.Get();
}

void BuyerZone::SetKFCCustomers() {
  if (!customerPoints_A || !PointA) return;
  customerPoints_A->isTableAssigned = true;
  auto& random = engine().random();
  const int n = random.Range(kGroupMin, kGroupMaxExclusive);
  const Vec3 a = PointA->transform().Position();
  for (int i = 0; i < n; ++i) {
    const float r = random.Range(-kSpawnSpread, kSpawnSpread);
    Customer* customer = MakeCustomer(a + Vec3(-r, 0.0f, kGroupSpawnBehind));
    if (customer == nullptr) return;
    if (customerPoints_A) customerPoints_A->ReceiveKFCCustomer(*customer);
  }
}

void BuyerZone::CustomersEat() {
  for (const auto& handle : customers) {
    if (Customer* c = handle.Get()) c->Eating();
  }
}

void BuyerZone::CustomersLeave() {
  const auto group = customers;
  for (const auto& handle : group) {
    Customer* c = handle.Get();
    if (c == nullptr) continue;
    if (c->animator) c->animator->SetTrigger(anim::kWalking);
    c->Leave();
  }
}

void BuyerZone::MoneyCollected() {
  customers.clear();
  if (customerPoints_A) customerPoints_A->isTableAssigned = false;
}

}  // namespace game
