/*
 * Runs one timed buying order at a time. Walking into the trigger may open a trade; staying there
 * feeds CheckResources, which moves one carried item to the car per successful call and starts its
 * flight, and Land pays for it and closes the trade after the last one. The flags and currentCount
 * are shared by these steps and reset when a trade opens.
 */
#include "trucks/RVTruckControl.h"

#include <algorithm>

#include "animals/CowField.h"
#include "animals/PigField.h"
#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "frame/DataManager.h"
#include "frame/MoneyManager.h"
#include "frame/OfferRest.h"
#include "player/CollectedResources.h"
#include "player/ItemMotion.h"
#include "player/Player.h"
#include "trucks/TruckRules.h"

namespace game {

void RVTruckControl::OnStart() {
  if (TradeItem) TradeItem->SetActive(isStarted);
  ShowMissing();
}

std::string RVTruckControl::RestKey() const {
  return engine().scenes().ActiveSceneName() + std::string(saved::kBlackMarketRestSuffix);
}

bool RVTruckControl::IsResting() { return OfferResting(engine(), RestKey(), kRestSeconds); }

// With the default base of 15, a shift of 2 gives 25, while -3 gives 0, which is raised to 1.
int RVTruckControl::OrderSize(int base, int shift) { return std::max(1, base + kOrderStep * shift); }

// A farm with neither field still gets an order, for pigs.
ResourcesType RVTruckControl::KindFor(bool pigs, bool cows, float draw) {
  if (pigs && cows) return draw <= 0.5f ? ResourcesType::Milk : ResourcesType::Pig;
  return cows ? ResourcesType::Milk : ResourcesType::Pig;
}

void RVTruckControl::StartTrade() {
  if (isStarted || IsResting()) return;
  engine::Random& random = engine().random();
  const bool pigs = engine().FindComponent<PigField>() != nullptr;
  const bool cows = engine().FindComponent<CowField>() != nullptr;
  goodsType = KindFor(pigs, cows, random.Value());
  // The upper bound is exclusive: 3 yields shifts up to 2.
  maxGoods = OrderSize(baseGoods, random.Range(kLowestShift, kShiftsPastHighest));
  currentCount = 0;
  isFull = false;
  isCollecting = false;
  isStarted = true;
  // The rest counts from the opening, not the end, so a trade that runs its full 600 seconds has
  // outlasted the 300-second rest.
  MarkOfferTaken(engine(), RestKey());
  if (TradeItem) TradeItem->SetActive(true);
  ShowMissing();
  Invoke("EndTrade", kTradeSeconds);
}

void RVTruckControl::EndTrade() {
  // Without this, the timed call of a trade filled early would still be pending and could cut a
  // later trade short: one opened at second 300 would close at second 600.
  CancelInvoke("EndTrade");
  isStarted = false;
  if (TradeItem) TradeItem->SetActive(false);
  ShowMissing();
}

std::string RVTruckControl::OrderText(ResourcesType kind, int missing) {
  if (missing <= 0) return "";
  const bool milk = kind == ResourcesType::Milk;
  return std::to_string(missing) + (milk ? " MILK" : missing == 1 ? " PIG" : " PIGS");
}

void RVTruckControl::ShowMissing() {
  if (RequireNumText) RequireNumText->text = isStarted ? OrderText(goodsType, maxGoods - currentCount) : "";
}

// Each arrival at the car is one press of its offer.
void RVTruckControl::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) StartTrade();
}

void RVTruckControl::OnTriggerStay(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) CheckResources(other.gameObject());
}

bool RVTruckControl::CheckResources(engine::GameObject& playerObject) {
  if (!isStarted || isFull || isCollecting || currentCount >= maxGoods) return false;
  auto* carrier = playerObject.GetComponent<Player>();
  CollectedResources* stack = carrier != nullptr ? carrier->collected.Get() : nullptr;
  if (stack == nullptr) return false;
  const auto taken = stack->TakeTopmost([this](ResourcesType kind) { return kind == goodsType ? 1 : 0; });
  engine::GameObject* item = taken.item.Get();
  if (item == nullptr) return false;
  stack->isFull = false;
  stack->RepositionResource();
  carrier->DropAction();
  // Counted when taken, not when landed, so the label and isFull run ahead of the payment.
  ++currentCount;
  isCollecting = true;
  if (currentCount >= maxGoods) isFull = true;
  ShowMissing();
  // Parented before the flight starts, because the target is in the car's local space.
  item->transform().SetParent(&transform());
  const engine::Vec3 target = firstPos ? firstPos->transform().localPosition : engine::Vec3(0.0f, 1.0f, 0.0f);
  engine::Handle<engine::GameObject> handle(item);
  StartCoroutine(FlyLocal(handle, static_cast<float>(objectMoveSpeed), target, [this, handle] { Land(handle.Get()); }));
  return true;
}

// A null item skips only the Destroy; the payment and the closing still happen. Without a market
// price the payment is 0; a price of 40 pays 80.
void RVTruckControl::Land(engine::GameObject* item) {
  isCollecting = false;
  if (item != nullptr) engine().Destroy(*item);
  const std::optional<int> market = truckrules::MarketPrice(goodsType, engine().registry().Get<DataManager>());
  price = 2 * market.value_or(0);
  if (engine::GameObject* gm = engine().FindWithTag("GameManager"))
    if (auto* money = gm->GetComponent<MoneyManager>()) money->AddMoney(price);
  if (isFull) EndTrade();
}

}  // namespace game
