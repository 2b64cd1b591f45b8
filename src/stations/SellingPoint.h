// SellingPoint: a counter with its own fixed line (or loose crowd) of customers, made when
// the scene starts. The player hands the front customer the items it asks for; when it has
// them all it leaves and either pays into the money zone and the next customer steps up with
// the next order of a fixed table, or the zone throws a loose pile of money. After the last
// customer has been served the point asks for nothing more.
#pragma once

#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "base/CountLimits.h"
#include "base/ResourcesType.h"

namespace engine {
class Image;
class ParticleEffect;
class WorldText;
}  // namespace engine

namespace game {

class GameManager;

enum class SellingPointType : int { StraingeLine = 0, Messy = 1 };

class SellingPoint : public engine::Component {
  HAYSTACK_COMPONENT(SellingPoint)

 public:
  ResourcesType goodsType = ResourcesType::None;
  int maxGoods = 0;
  std::vector<engine::Handle<engine::GameObject>> firstMats;
  engine::Handle<engine::WorldText> RequireNumText;
  engine::Handle<engine::Image> firstBubble;
  engine::Handle<engine::Image> productImage;
  int objectMoveSpeed = 15;
  bool isFastStacking = false;
  engine::Handle<engine::ParticleEffect> MoneyBlastEffect;
  bool withInterval = false;
  float interval = 0.05f;
  bool blocking = false;
  SellingPointType sellingPointType = SellingPointType::StraingeLine;
  engine::Handle<engine::GameObject> customer;
  int numOfCustomer = 0;
  std::vector<engine::Handle<engine::GameObject>> customers;
  engine::Handle<engine::GameObject> firstQPoint;
  float standMargin = 0.75f;
  int customerIndex = 0;
  engine::Handle<engine::GameObject> currentCustomer;
  bool isStackingMoney = false;
  engine::Handle<engine::GameObject> MoneyZone;
  engine::Handle<engine::GameObject> player;
  engine::Handle<GameManager> gameManager;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnTriggerStay(engine::Collider& other) override;

  // The trigger reaction, by the other collider's object.
  void PlayerStays(engine::GameObject& other);

  void NextCustomer();
  void ResetOrder();
  void Unblock() { blocking = false; }

  engine::Routine SlideCoro(engine::Handle<engine::GameObject> item, engine::Vec3 target);

  // The order of the customer at `index` (the first customer's comes from the content).
  struct Order {
    ResourcesType kind;
    int count;
  };
  [[nodiscard]] static Order OrderFor(int index);

 private:
  void MakeCustomers();
  void ShowOrder(bool shown);
  void RefreshPicture();
  void SetText(int value);
};

template <class B>
void SellingPoint::Reflect(B& b) {
  b.Field("goodsType", &SellingPoint::goodsType);
  b.Field("maxGoods", &SellingPoint::maxGoods, engine::Count(kMostItems));
  b.Field("firstMats", &SellingPoint::firstMats);
  b.Field("RequireNumText", &SellingPoint::RequireNumText);
  b.Field("firstBubble", &SellingPoint::firstBubble);
  b.Field("productImage", &SellingPoint::productImage);
  b.Field("objectMoveSpeed", &SellingPoint::objectMoveSpeed);
  b.Field("isFastStacking", &SellingPoint::isFastStacking);
  b.Field("MoneyBlastEffect", &SellingPoint::MoneyBlastEffect);
  b.Field("withInterval", &SellingPoint::withInterval);
  b.Field("interval", &SellingPoint::interval);
  b.Field("blocking", &SellingPoint::blocking);
  b.Field("sellingPointType", &SellingPoint::sellingPointType);
  b.Field("customer", &SellingPoint::customer);
  b.Field("numOfCustomer", &SellingPoint::numOfCustomer, engine::Count(kMostCustomers));
  b.Field("customers", &SellingPoint::customers);
  b.Field("firstQPoint", &SellingPoint::firstQPoint);
  b.Field("standMargin", &SellingPoint::standMargin);
  b.Field("customerIndex", &SellingPoint::customerIndex);
  b.Field("currentCustomer", &SellingPoint::currentCustomer);
  b.Field("isStackingMoney", &SellingPoint::isStackingMoney);
  b.Field("MoneyZone", &SellingPoint::MoneyZone);
  b.Field("player", &SellingPoint::player);
  b.Field("gameManager", &SellingPoint::gameManager);
  b.Operation("NextCustomer", &SellingPoint::NextCustomer);
  b.Operation("ResetOrder", &SellingPoint::ResetOrder);
  b.Operation("Unblock", &SellingPoint::Unblock);
}

}  // namespace game

template <>
struct engine::EnumTraits<game::SellingPointType> {
  static std::span<const engine::EnumEntry> Entries();
};
