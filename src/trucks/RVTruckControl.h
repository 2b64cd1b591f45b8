// RVTruckControl: the black-market car. Taking its offer (walking up to the car, or a button
// bound to StartTrade) opens a trade at once, as there is no advertising: it orders pigs or milk, whichever the farm keeps (either when it
// keeps both), takes them off the player's stack while the player stands at it and pays
// twice the market price of each as it lands. A trade ends when the order is filled or after
// ten minutes, whichever comes first. The offer can be taken once per press and then rests
// five minutes; when it may be taken again is saved, so leaving the farm does not shorten
// the rest.
//
// The order is baseGoods + 5 × r (r drawn from -3 to 2), never below 1; the base stays as
// the content gave it, so orders never drift from trade to trade.
#pragma once

#include <string>

#include "base/ResourcesType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/present/WorldText.h"

namespace game {

class RVTruckControl : public engine::Component {
  HAYSTACK_COMPONENT(RVTruckControl)

 public:
  static constexpr double kTradeSeconds = 600.0;
  static constexpr double kRestSeconds = 300.0;
  static constexpr int kOrderStep = 5;
  static constexpr int kLowestShift = -3;
  static constexpr int kShiftsPastHighest = 3;

  int baseGoods = 15;
  int maxGoods = 0;
  ResourcesType goodsType = ResourcesType::Pig;
  int currentCount = 0;
  bool isStarted = false;
  bool isFull = false;
  bool isCollecting = false;
  int objectMoveSpeed = 15;
  int price = 0;
  engine::Handle<engine::GameObject> firstPos;
  engine::Handle<engine::WorldText> RequireNumText;
  engine::Handle<engine::GameObject> TradeItem;

  template <class B>
  static void Reflect(B& b) {
    b.Field("baseGoods", &RVTruckControl::baseGoods);
    b.Field("maxGoods", &RVTruckControl::maxGoods);
    b.Field("goodsType", &RVTruckControl::goodsType);
    b.Field("currentCount", &RVTruckControl::currentCount);
    b.Field("isStarted", &RVTruckControl::isStarted);
    b.Field("isFull", &RVTruckControl::isFull);
    b.Field("isCollecting", &RVTruckControl::isCollecting);
    b.Field("objectMoveSpeed", &RVTruckControl::objectMoveSpeed);
    b.Field("price", &RVTruckControl::price);
    b.Field("firstPos", &RVTruckControl::firstPos);
    b.Field("RequireNumText", &RVTruckControl::RequireNumText);
    b.Field("TradeItem", &RVTruckControl::TradeItem);
    b.Operation("StartTrade", &RVTruckControl::StartTrade);
    b.Operation("EndTrade", &RVTruckControl::EndTrade);
  }

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  // The offer taken: a new trade, unless one is open or the offer is resting.
  void StartTrade();
  void EndTrade();
  // One item off the player's stack; false when none moved.
  bool CheckResources(engine::GameObject& playerObject);
  // Whether the offer rests now (taken less than kRestSeconds ago, by the saved time).
  [[nodiscard]] bool IsResting();

  // The order size for a base and a shift.
  [[nodiscard]] static int OrderSize(int base, int shift);
  // What to ask for: milk with a draw of at most 0.5 when the farm keeps both.
  [[nodiscard]] static ResourcesType KindFor(bool pigs, bool cows, float draw);
  // The order shown over the car: what is still missing, "7 PIGS", "1 PIG", "5 MILK".
  [[nodiscard]] static std::string OrderText(ResourcesType kind, int missing);

 private:
  void Land(engine::GameObject* item);
  void ShowMissing();
  [[nodiscard]] std::string RestKey() const;
};

}  // namespace game
