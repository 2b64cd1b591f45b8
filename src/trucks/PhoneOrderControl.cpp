/*
 * Carries one timed order from the call to the car's departure. OnStart schedules ShowOrder, which
 * retries while the pool is empty and otherwise has MakeOrder draw the order and start the
 * countdown. While the player stands at the car, CheckResources takes one carried item per
 * accepted call until the order is complete; a collect button then pays through Pay and sends the
 * car off. Running out of time goes to CarMoveAway without paying. The flags isReady, isFull,
 * isFinish and isPaid decide which of these steps may still happen.
 */
#include "trucks/PhoneOrderControl.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/FreeBonus.h"
#include "engine/Engine.h"
#include "engine/Saturating.h"
#include "engine/physics/Collider.h"
#include "engine/present/DeviceService.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "player/CollectedResources.h"
#include "player/ItemMotion.h"
#include "player/Player.h"
#include "presentation/MultipleTargetsCamera.h"
#include "stations/FinishProduct.h"
#include "trucks/VehicleDrive.h"

namespace game {

namespace {

// An empty handle is skipped, so a setup may leave these objects out.
void ShowObject(const engine::Handle<engine::GameObject>& o, bool shown) {
  if (engine::GameObject* object = o.Get()) object->SetActive(shown);
}

// Reads as loaded over ordered: two of six items in the car show as 2/6.
std::string CountText(int loaded, int ordered) { return std::to_string(loaded) + "/" + std::to_string(ordered); }

}  // namespace

void PhoneOrderControl::OnStart() {
  // Seeding comes first because the delay below already draws from random_.
  random_.Seed(static_cast<std::uint64_t>(engine().clock().Now()));
  ShowObject(carObj, false);
  ShowObject(UIPanel, false);
  ShowObject(PhoneCallButton, false);
  // The string matches the operation name registered in Reflect, so a rename must be made in both
  // places. The same goes for RemovePanel and Unblock.
  Invoke("ShowOrder", static_cast<double>(appearTime) * random_.Range(0.8f, 1.2f));
}

std::vector<ResourcesType> PhoneOrderControl::Pool() {
  // The farm loaded now, and what its working stacks give.
  std::vector<ResourcesType> made;
  for (const FinishProduct* stack : engine().FindComponents<FinishProduct>()) made.push_back(stack->finishProductType);
  // The active scene's index serves as the farm number, so the scene order and the switches in
  // PhoneOrder.cpp must agree.
  return PhoneOrderPool(engine().scenes().ActiveSceneIndex(), made);
}

Player* PhoneOrderControl::FindPlayer() const {
  engine::GameObject* o = engine().FindWithTag("Player");
  return o != nullptr ? o->GetComponent<Player>() : nullptr;
}

void PhoneOrderControl::ShowOrder() {
  // Nothing on the farm to order yet: the car calls again a minute later.
  if (Pool().empty()) {
    Invoke("ShowOrder", kNoGoodsRetry);
    return;
  }
  isReady = true;
  // Must be set before MakeOrder, which starts the countdown that reads it.
  timeRemain = orderAvailableTime;
  MakeOrder();
  ShowObject(carObj, true);
}

void PhoneOrderControl::MakeOrder() {
  firstProCurrent = 0;
  secondProCurrent = 0;
  const PhoneOrder order = DrawPhoneOrder(random_, Pool(), standOrderAmount, standOrderPrice, isOnly1Product);
  orderPrice = order.price;
  // This flag is both input and result: the draw above reads it as a demand for a single kind,
  // then it records what was drawn. The panel, the counts and Complete rely on the second meaning.
  isOnly1Product = !order.TwoKinds();
  firstProType = order.first;
  secondProType = order.second;
  firstProCap = order.firstCap;
  secondProCap = order.secondCap;
  SetGraphic();
  ShowObject(PhoneCallButton, true);
  counter_ = StartCoroutine(TimeCounter());
  // The call shows the order; the camera goes to the car when the player asks (the phone
  // button), never stopping the farmer mid-walk.
  ShowObject(UIPanel, true);
  Invoke("RemovePanel", 4.0);
}

void PhoneOrderControl::SetGraphic() {
  const GameManager* gm = engine().FindComponent<GameManager>();
  const auto picture = [&](const engine::Handle<engine::Image>& image, ResourcesType kind, bool shown) {
    engine::Image* i = image.Get();
    if (i == nullptr) return;
    i->gameObject().SetActive(shown);
    if (gm != nullptr) i->sprite = gm->CustomerBubbleFor(kind);
  };
  picture(firstProductImage, firstProType, true);
  picture(secondProductImage, secondProType, !isOnly1Product);
  if (engine::Text* t = secondProductCapText.Get()) t->gameObject().SetActive(!isOnly1Product);
  if (engine::Text* t = PriceText.Get()) t->text = std::to_string(orderPrice);
  // OrderCompleted undoes this line and the next, enabling Collect and bringing up the double
  // button.
  if (engine::Button* collect = CollectMoneyButton.Get()) collect->interactable = false;
  if (engine::Button* twice = RVButton.Get()) twice->gameObject().SetActive(false);
  ShowCounts();
}

void PhoneOrderControl::ShowCounts() {
  if (engine::Text* t = firstProductCapText.Get()) t->text = CountText(firstProCurrent, firstProCap);
  if (engine::Text* t = secondProductCapText.Get()) t->text = CountText(secondProCurrent, secondProCap);
  if (engine::WorldText* t = carOrderText.Get()) {
    std::string text = std::string(engine::EnumName(firstProType)) + " " + CountText(firstProCurrent, firstProCap);
    if (!isOnly1Product) text += "  " + std::string(engine::EnumName(secondProType)) + " " + CountText(secondProCurrent, secondProCap);
    t->text = text;
  }
}

std::string PhoneOrderControl::CountdownText(int seconds) {
  // Time below zero shows as 00m00s, and 125 seconds as 02m05s. Minutes are not carried into
  // hours, so 3600 seconds read 60m00s.
  const int left = seconds > 0 ? seconds : 0;
  char text[24];
  std::snprintf(text, sizeof text, "%02dm%02ds", left / 60, left % 60);
  return text;
}

void PhoneOrderControl::ShowCountdown(bool shown) {
  for (engine::Text* t : {panelCountDownText.Get(), ButtonCountDownText.Get()}) {
    if (t == nullptr) continue;
    t->gameObject().SetActive(shown);
    t->text = CountdownText(timeRemain);
  }
}

engine::Routine PhoneOrderControl::TimeCounter() {
  // OrderCompleted sets isFinish, which ends this loop at its next wake-up, so a filled order no
  // longer times out however late it is collected.
  while (!isFinish) {
    // Counting down before showing makes the default 600 start at 09m59s.
    timeRemain -= 1;
    ShowCountdown(true);
    if (timeRemain <= 0) {
      OrderTimeUp();
      co_return;
    }
    co_await engine::WaitForSeconds(1.0);
  }
}

void PhoneOrderControl::ZoomTo() {
  engine::GameObject* car = carObj.Get();
  if (MultipleTargetsCamera* camera = MultipleTargetsCamera::Main(engine()); camera != nullptr && car != nullptr) {
    camera->TempZoomTo(*car, 0.0f, 0.0f, false);
  }
  ShowObject(UIPanel, true);
  Invoke("RemovePanel", 4.0);
}

void PhoneOrderControl::RemovePanel() {
  // A finished order keeps its panel: Collect is on it.
  if (!isFull) ShowObject(UIPanel, false);
}

void PhoneOrderControl::ClosePhoneMenu() { ShowObject(UIPanel, false); }

void PhoneOrderControl::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }
void PhoneOrderControl::OnTriggerStay(engine::Collider& other) { PlayerStays(other.gameObject()); }
void PhoneOrderControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void PhoneOrderControl::PlayerEntered(engine::GameObject& other) {
  if (isReady && other.CompareTag("Player")) ShowObject(UIPanel, true);
}

void PhoneOrderControl::PlayerStays(engine::GameObject& other) {
  // Repeated stay events drive the loading; those that arrive while blocking is set are dropped.
  if (isReady && !isFull && !blocking && other.CompareTag("Player")) CheckResources();
}

void PhoneOrderControl::PlayerLeft(engine::GameObject& other) {
  // A full order keeps its panel when the player walks off, since the collect buttons are on it.
  if (isReady && !isFull && other.CompareTag("Player")) ShowObject(UIPanel, false);
}

bool PhoneOrderControl::Complete() const {
  return firstProCurrent >= firstProCap && (isOnly1Product || secondProCurrent >= secondProCap);
}

void PhoneOrderControl::CheckResources() {
  if (!isReady || isFull || isFinish) return;
  if (Complete()) {
    // An order of nothing is filled at once.
    isFull = true;
    OrderCompleted();
    return;
  }
  Player* carrier = FindPlayer();
  CollectedResources* stack = carrier != nullptr ? carrier->collected.Get() : nullptr;
  if (stack == nullptr) return;
  // The callback answers with the slot an item counts towards, or 0 to refuse it. A kind whose cap
  // is reached is refused, so neither count passes its cap.
  const CollectedResources::Taken taken = stack->TakeTopmost([this](ResourcesType kind) {
    if (kind == firstProType && firstProCurrent < firstProCap) return 1;
    if (!isOnly1Product && kind == secondProType && secondProCurrent < secondProCap) return 2;
    return 0;
  });
  engine::GameObject* item = taken.item.Get();
  if (item == nullptr) return;
  engine::GameObject* car = carObj.Get();
  // The flight below runs in local coordinates, so the item needs its new parent first. The drop
  // point's localPosition is used as it stands, which fits only if it hangs directly under that
  // same parent.
  item->transform().SetParent(car != nullptr ? &car->transform() : &transform());
  stack->isFull = false;
  // Counted when the item leaves the stack, not when it lands, so items still in flight are not
  // asked for twice.
  ++(taken.slot == 1 ? firstProCurrent : secondProCurrent);
  carrier->DropAction();
  const engine::GameObject* drop = dropPos.Get();
  const engine::Vec3 target = drop != nullptr ? drop->transform().localPosition : engine::Vec3(0.0f, 1.0f, 0.0f);
  const engine::Handle<engine::GameObject> loaded = taken.item;
  // The speed is raised to at least 1 for a zero or negative setting. The callback holds a handle
  // and looks the item up again, since it may be gone by the time it would land.
  StartCoroutine(FlyLocal(loaded, static_cast<float>(std::max(objectMoveSpeed, 1)), target, [this, loaded] {
    engine().GetService<engine::HapticsService>().PlayLightSelection();
    if (engine::GameObject* landed = loaded.Get()) engine().Destroy(*landed);
  }));
  stack->RepositionResource();
  ShowCounts();
  if (Complete()) {
    isFull = true;
    OrderCompleted();
  } else if (withInterval) {
    // Holds PlayerStays off until Unblock runs; the default 0.3 s allows about three items a
    // second.
    blocking = true;
    Invoke("Unblock", interval);
  }
}

void PhoneOrderControl::OrderCompleted() {
  isFinish = true;
  ShowCountdown(false);
  if (engine::Button* collect = CollectMoneyButton.Get()) collect->interactable = true;
  if (engine::Button* twice = RVButton.Get()) {
    twice->gameObject().SetActive(true);
    // Checked once, at completion; RVCollectMoneyPressed asks again through TakeFreeBonus when
    // pressed.
    twice->interactable = FreeBonusWait(engine(), kFreeBonusName) <= 0.0;
  }
  ShowObject(UIPanel, true);
  if (engine::WorldText* t = carOrderText.Get()) t->gameObject().SetActive(false);
}

void PhoneOrderControl::Pay(int amount) {
  // Set before anything is paid, so a second press on either button does nothing. The car leaves
  // even when no MoneyManager is found.
  isPaid = true;
  if (MoneyManager* money = engine().FindComponent<MoneyManager>()) {
    money->AddMoney(amount);
    const engine::GameObject* car = carObj.Get();
    money->ShowPaidCoinsAt(car != nullptr ? car->transform().Position() : transform().Position(), amount);
  }
  CarMoveAway();
}

void PhoneOrderControl::CollectMoneyPressed() {
  if (isFull && !isPaid) Pay(orderPrice);
}

void PhoneOrderControl::RVCollectMoneyPressed() {
  // TakeFreeBonus stands last so that a press that cannot pay never calls it.
  if (!isFull || isPaid || !TakeFreeBonus(engine(), kFreeBonusName)) return;
  // A drawn price can reach 2.0e9, and twice that would overflow an int.
  Pay(engine::MultiplySaturated(orderPrice, 2));
}

void PhoneOrderControl::OrderTimeUp() {
  // Stops further loading. isFull stays false, so both collect handlers refuse, and items already
  // loaded are not given back.
  isFinish = true;
  ShowCountdown(false);
  CarMoveAway();
}

void PhoneOrderControl::CarMoveAway() {
  // Cleared first so that the trigger handlers cannot reopen the panel while the car drives off.
  isReady = false;
  ShowObject(PhoneCallButton, false);
  ShowObject(UIPanel, false);
  if (engine::WorldText* t = carOrderText.Get()) t->gameObject().SetActive(false);
  engine::GameObject* car = carObj.Get();
  if (car == nullptr) return;
  // Forward is the car's own forward vector; the other two are fixed world directions, whatever
  // the car's heading.
  const engine::Vec3 direction = moveOutDirection == MoveOutDirection::Forward ? car->transform().Forward()
                                 : moveOutDirection == MoveOutDirection::Right ? engine::Vec3(1.0f, 0.0f, 0.0f)
                                                                               : engine::Vec3(-1.0f, 0.0f, 0.0f);
  StartCoroutine(LeaveAndVanish(car->transform().Position() + direction * 100.0f));
}

engine::Routine PhoneOrderControl::LeaveAndVanish(engine::Vec3 target) {
  co_await DriveTo(time(), carObj, target, 5.0f);
  // Waits for the drive to end, because this object runs the coroutine that moves the car.
  engine().Destroy(gameObject());
}

}  // namespace game
