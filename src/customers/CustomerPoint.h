// CustomerPoint: a counter or table where customers order, the player or a worker hands the
// products over from a carried stack, and the sale pays into a money zone. The parent
// BuyerZone's CustomerType picks the mode:
//   queue mode  customers line up in front of the point (`customerLine`, front first); the
//               front one is called to `firstQPoint`, holds what it is given, pays and leaves;
//   table mode  a group of one to four sits round `firstQPoint`; their joint order goes on the
//               table, and once complete they eat it item by item, pay and leave together.
// Orders are drawn by CustomerOrder and priced from the game data when the customer (or the
// last of the group) arrives. One call of CheckResources moves at most one item. A table is
// freed for the next group (BuyerZone::MoneyCollected) once its sale's money is picked up.
#pragma once

#include <vector>

#include "customers/CustomerEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "base/CountLimits.h"
#include "base/ResourcesType.h"

namespace engine {
class Image;
class WorldText;
}  // namespace engine

namespace game {

class BuyerZone;
class CollectedResources;
class Customer;
class GameManager;

class CustomerPoint : public engine::Component {
  HAYSTACK_COMPONENT(CustomerPoint)

 public:
  engine::Handle<engine::GameObject> player;
  engine::Handle<GameManager> gameManager;
  engine::Handle<BuyerZone> buyerZoneParent;
  CustomerType customerType = CustomerType::KFC;
  ResourcesType firstType = ResourcesType::None;
  ResourcesType secondType = ResourcesType::None;
  bool isOnly1Product = true;
  int firstInputCap = 0;
  int secondInputCap = 0;
  std::vector<engine::Handle<engine::GameObject>> firstMats;
  std::vector<engine::Handle<engine::GameObject>> seconMats;
  std::vector<engine::Handle<engine::GameObject>> PendingToEatFood;
  int totalProductPrice = 0;
  int maxProductNum = 5;
  int orderTime = 5;
  int objectMoveSpeed = 15;
  bool isFastStacking = false;
  bool withInterval = false;
  float interval = 0.05f;
  bool blocking = false;
  bool isAvailable = false;
  bool isEating = false;
  bool isInCreative = false;
  engine::Handle<engine::GameObject> currentCustomer;
  std::vector<engine::Handle<Customer>> customerLine;
  int numOfCustomers = 0;
  bool isTableAssigned = false;
  int currentStackNum = 0;
  engine::Handle<engine::GameObject> firstQPoint;
  engine::Handle<engine::GameObject> MoneyZone;
  engine::Handle<engine::GameObject> SingleProBubble;
  engine::Handle<engine::Image> SingleProBubble_firstSprite;
  engine::Handle<engine::WorldText> SingleProBubbleText;
  engine::Handle<engine::GameObject> DoubleProBubble;
  engine::Handle<engine::Image> DoubleProBubble_firstSprite;
  engine::Handle<engine::Image> DoubleProBubble_secondSprite;
  engine::Handle<engine::WorldText> DoubleProBubble_Text_1;
  engine::Handle<engine::WorldText> DoubleProBubble_Text_2;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;
  void OnTriggerStay(engine::Collider& other) override;

  // The trigger reaction, by the other collider's object.
  void PlayerStays(engine::GameObject& other);

  void CheckResourcesFromWorker(engine::GameObject& worker);
  [[nodiscard]] bool CheckIfOrderStillValid(ResourcesType checkType) const;
  void CheckResources(bool fromPlayer, engine::GameObject* worker);
  void CheckFull();
  void ResetOrder();
  void SetGraphic();
  [[nodiscard]] engine::Vec3 GetPosition();
  void NextCustomer();
  void GetCustomer(float delayTime);
  [[nodiscard]] Customer* GetClosestCustomer(const std::vector<engine::Handle<Customer>>& list,
                                             const engine::Transform& fromThis) const;
  void ReceiveCustomers(Customer& newCustomer, engine::Vec3 doorPos);
  void ReceiveKFCCustomer(Customer& customer);
  void CustomerReady();
  void StartEating();
  void Block();
  void Unblock();

  engine::Routine CustomerLineControl();
  engine::Routine GetCustomerCoro(float delayTime);
  engine::Routine EatingCoro();
  engine::Routine ResourcesMoveCorotine(float speed, engine::Handle<engine::GameObject> _resource,
                                        engine::Vec3 targetPos, bool isFromPlayer);

  [[nodiscard]] bool IsQueue() const { return IsQueueMode(customerType); }
  [[nodiscard]] bool IsTable() const { return IsTableMode(customerType); }

 private:
  // The light haptic and the drop sound that mark an item the player handed over.
  void HandedOverFeedback();
  [[nodiscard]] CollectedResources* SourceStack(bool fromPlayer, engine::GameObject* worker);
  [[nodiscard]] Customer* CurrentCustomerComponent() const;
  void ShowBubble(bool single, bool shown);
  void SetText(const engine::Handle<engine::WorldText>& text, int value);
  void SetIcon(const engine::Handle<engine::Image>& image, ResourcesType kind);
  void PayMoneyZone();

  // What the point is doing, kept so that a switch off and on picks it up again.
  engine::RoutineHandle line_;
  engine::RoutineHandle calling_;
  bool callPending_ = false;
  enum class Meal { None, Eating, AwaitingPickup };
  Meal meal_ = Meal::None;
  engine::RoutineHandle eating_;
  struct Slide {
    engine::Handle<engine::GameObject> item;
    engine::RoutineHandle routine;
    engine::Vec3 target{0.0f};
  };
  std::vector<Slide> slides_;
};

template <class B>
void CustomerPoint::Reflect(B& b) {
  b.Field("player", &CustomerPoint::player);
  b.Field("gameManager", &CustomerPoint::gameManager);
  b.Field("buyerZoneParent", &CustomerPoint::buyerZoneParent);
  b.Field("customerType", &CustomerPoint::customerType);
  b.Field("firstType", &CustomerPoint::firstType);
  b.Field("secondType", &CustomerPoint::secondType);
  b.Field("isOnly1Product", &CustomerPoint::isOnly1Product);
  b.Field("firstInputCap", &CustomerPoint::firstInputCap);
  b.Field("secondInputCap", &CustomerPoint::secondInputCap);
  b.Field("firstMats", &CustomerPoint::firstMats);
  b.Field("seconMats", &CustomerPoint::seconMats);
  b.Field("PendingToEatFood", &CustomerPoint::PendingToEatFood);
  b.Field("totalProductPrice", &CustomerPoint::totalProductPrice);
  b.Field("maxProductNum", &CustomerPoint::maxProductNum, engine::Count(kMostItems));
  b.Field("orderTime", &CustomerPoint::orderTime);
  b.Field("objectMoveSpeed", &CustomerPoint::objectMoveSpeed);
  b.Field("isFastStacking", &CustomerPoint::isFastStacking);
  b.Field("withInterval", &CustomerPoint::withInterval);
  b.Field("interval", &CustomerPoint::interval);
  b.Field("blocking", &CustomerPoint::blocking);
  b.Field("isAvailable", &CustomerPoint::isAvailable);
  b.Field("isEating", &CustomerPoint::isEating);
  b.Field("isInCreative", &CustomerPoint::isInCreative);
  b.Field("currentCustomer", &CustomerPoint::currentCustomer);
  b.Field("customerLine", &CustomerPoint::customerLine);
  b.Field("numOfCustomers", &CustomerPoint::numOfCustomers);
  b.Field("isTableAssigned", &CustomerPoint::isTableAssigned);
  b.Field("currentStackNum", &CustomerPoint::currentStackNum);
  b.Field("firstQPoint", &CustomerPoint::firstQPoint);
  b.Field("MoneyZone", &CustomerPoint::MoneyZone);
  b.Field("SingleProBubble", &CustomerPoint::SingleProBubble);
  b.Field("SingleProBubble_firstSprite", &CustomerPoint::SingleProBubble_firstSprite);
  b.Field("SingleProBubbleText", &CustomerPoint::SingleProBubbleText);
  b.Field("DoubleProBubble", &CustomerPoint::DoubleProBubble);
  b.Field("DoubleProBubble_firstSprite", &CustomerPoint::DoubleProBubble_firstSprite);
  b.Field("DoubleProBubble_secondSprite", &CustomerPoint::DoubleProBubble_secondSprite);
  b.Field("DoubleProBubble_Text_1", &CustomerPoint::DoubleProBubble_Text_1);
  b.Field("DoubleProBubble_Text_2", &CustomerPoint::DoubleProBubble_Text_2);
  b.Operation("CheckFull", &CustomerPoint::CheckFull);
  b.Operation("ResetOrder", &CustomerPoint::ResetOrder);
  b.Operation("SetGraphic", &CustomerPoint::SetGraphic);
  b.Operation("NextCustomer", &CustomerPoint::NextCustomer);
  b.Operation("CustomerReady", &CustomerPoint::CustomerReady);
  b.Operation("StartEating", &CustomerPoint::StartEating);
  b.Operation("Block", &CustomerPoint::Block);
  b.Operation("Unblock", &CustomerPoint::Unblock);
}

}  // namespace game
