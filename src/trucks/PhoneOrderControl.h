// PhoneOrderControl: a car that phones in a one-off timed order. Some minutes into the farm
// (240 to 360 s by default) the car drives up, the phone button shows a ten-minute countdown
// ("09m59s") and the order panel shows one or two kinds with their quantities and the price
// (PhoneOrder) for a few seconds; the phone button has the camera visit the car. The player loads the car from the carried
// stack while standing at it; once everything is loaded Collect pays the price (the money is
// added at once, the notes that fly are the show) and the car drives away. "Double" pays
// twice as a free bonus, once every five minutes. When the time runs out the car leaves and
// pays nothing. One order per farm visit: leaving the farm abandons it.
//
// The car draws its moment and its order from random numbers of its own, seeded from the
// calendar when the farm starts, so its coming leaves the farm's other chances as they were.
#pragma once

#include <string>
#include <vector>

#include "base/CountLimits.h"
#include "base/ResourcesType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/present/Button.h"
#include "engine/present/Image.h"
#include "engine/present/Text.h"
#include "engine/present/WorldText.h"
#include "engine/system/Random.h"
#include "trucks/MoveOutDirection.h"
#include "trucks/PhoneOrder.h"

namespace game {

class Player;

class PhoneOrderControl : public engine::Component {
  HAYSTACK_COMPONENT(PhoneOrderControl)

 public:
  static constexpr std::string_view kFreeBonusName = "phoneorder";
  static constexpr double kNoGoodsRetry = 60.0;

  int appearTime = 300;
  int orderAvailableTime = 600;
  int timeRemain = 0;
  int standOrderAmount = 10;
  int standOrderPrice = 100;
  int orderPrice = 0;
  bool isOnly1Product = false;
  ResourcesType firstProType = ResourcesType::None;
  ResourcesType secondProType = ResourcesType::None;
  int firstProCap = 0;
  int secondProCap = 0;
  int firstProCurrent = 0;
  int secondProCurrent = 0;
  bool isReady = false;
  bool isFull = false;
  bool isFinish = false;
  bool isPaid = false;
  int objectMoveSpeed = 15;
  bool withInterval = true;
  float interval = 0.3f;
  bool blocking = false;
  MoveOutDirection moveOutDirection = MoveOutDirection::Right;
  engine::Handle<engine::GameObject> carObj;
  engine::Handle<engine::GameObject> dropPos;
  engine::Handle<engine::GameObject> UIPanel;
  engine::Handle<engine::Text> panelCountDownText;
  engine::Handle<engine::Text> ButtonCountDownText;
  engine::Handle<engine::Image> firstProductImage;
  engine::Handle<engine::Image> secondProductImage;
  engine::Handle<engine::Text> firstProductCapText;
  engine::Handle<engine::Text> secondProductCapText;
  engine::Handle<engine::Text> PriceText;
  // The order over the car: the counts still to load.
  engine::Handle<engine::WorldText> carOrderText;
  engine::Handle<engine::Button> CollectMoneyButton;
  engine::Handle<engine::Button> RVButton;
  engine::Handle<engine::GameObject> PhoneCallButton;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void ShowOrder();
  void MakeOrder();
  void SetGraphic();
  void ZoomTo();
  void RemovePanel();
  void ClosePhoneMenu();
  void CheckResources();
  void OrderCompleted();
  void OrderTimeUp();
  void CollectMoneyPressed();
  void RVCollectMoneyPressed();
  void CarMoveAway();
  void Unblock() { blocking = false; }
  // The player at the car: the panel shows, the car takes what fits the order.
  void PlayerEntered(engine::GameObject& other);
  void PlayerStays(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);
  // "09m59s".
  [[nodiscard]] static std::string CountdownText(int seconds);

 private:
  engine::Routine TimeCounter();
  engine::Routine LeaveAndVanish(engine::Vec3 target);
  void Pay(int amount);
  void ShowCounts();
  void ShowCountdown(bool shown);
  [[nodiscard]] bool Complete() const;
  [[nodiscard]] Player* FindPlayer() const;
  [[nodiscard]] std::vector<ResourcesType> Pool();
  engine::RoutineHandle counter_;
  engine::Random random_;
};

template <class B>
void PhoneOrderControl::Reflect(B& b) {
  b.Field("appearTime", &PhoneOrderControl::appearTime, engine::NotNegative());
  b.Field("orderAvailableTime", &PhoneOrderControl::orderAvailableTime, engine::NotNegative());
  b.Field("timeRemain", &PhoneOrderControl::timeRemain);
  b.Field("standOrderAmount", &PhoneOrderControl::standOrderAmount, engine::Count(kMostItems));
  b.Field("standOrderPrice", &PhoneOrderControl::standOrderPrice, engine::NotNegative());
  b.Field("orderPrice", &PhoneOrderControl::orderPrice, engine::NotNegative());
  b.Field("isOnly1Product", &PhoneOrderControl::isOnly1Product);
  b.Field("firstProType", &PhoneOrderControl::firstProType);
  b.Field("secondProType", &PhoneOrderControl::secondProType);
  b.Field("firstProCap", &PhoneOrderControl::firstProCap);
  b.Field("secondProCap", &PhoneOrderControl::secondProCap);
  b.Field("firstProCurrent", &PhoneOrderControl::firstProCurrent);
  b.Field("secondProCurrent", &PhoneOrderControl::secondProCurrent);
  b.Field("isReady", &PhoneOrderControl::isReady);
  b.Field("isFull", &PhoneOrderControl::isFull);
  b.Field("isFinish", &PhoneOrderControl::isFinish);
  b.Field("isPaid", &PhoneOrderControl::isPaid);
  b.Field("objectMoveSpeed", &PhoneOrderControl::objectMoveSpeed);
  b.Field("withInterval", &PhoneOrderControl::withInterval);
  b.Field("interval", &PhoneOrderControl::interval, engine::NotNegative());
  b.Field("blocking", &PhoneOrderControl::blocking);
  b.Field("moveOutDirection", &PhoneOrderControl::moveOutDirection);
  b.Field("carObj", &PhoneOrderControl::carObj);
  b.Field("dropPos", &PhoneOrderControl::dropPos);
  b.Field("UIPanel", &PhoneOrderControl::UIPanel);
  b.Field("panelCountDownText", &PhoneOrderControl::panelCountDownText);
  b.Field("ButtonCountDownText", &PhoneOrderControl::ButtonCountDownText);
  b.Field("firstProductImage", &PhoneOrderControl::firstProductImage);
  b.Field("secondProductImage", &PhoneOrderControl::secondProductImage);
  b.Field("firstProductCapText", &PhoneOrderControl::firstProductCapText);
  b.Field("secondProductCapText", &PhoneOrderControl::secondProductCapText);
  b.Field("PriceText", &PhoneOrderControl::PriceText);
  b.Field("carOrderText", &PhoneOrderControl::carOrderText);
  b.Field("CollectMoneyButton", &PhoneOrderControl::CollectMoneyButton);
  b.Field("RVButton", &PhoneOrderControl::RVButton);
  b.Field("PhoneCallButton", &PhoneOrderControl::PhoneCallButton);
  b.Operation("ShowOrder", &PhoneOrderControl::ShowOrder);
  b.Operation("ZoomTo", &PhoneOrderControl::ZoomTo);
  b.Operation("RemovePanel", &PhoneOrderControl::RemovePanel);
  b.Operation("ClosePhoneMenu", &PhoneOrderControl::ClosePhoneMenu);
  b.Operation("CollectMoneyPressed", &PhoneOrderControl::CollectMoneyPressed);
  b.Operation("RVCollectMoneyPressed", &PhoneOrderControl::RVCollectMoneyPressed);
  b.Operation("Unblock", &PhoneOrderControl::Unblock);
}

}  // namespace game
