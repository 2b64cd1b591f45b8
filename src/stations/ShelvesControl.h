// ShelvesControl: a shelf stocked with one kind of item by the player or a helper and
// emptied by shoppers and students, who take the newest item into their own carried stacks
// and pay into the shelf's money zone. One item moves per call; `withInterval` pauses the
// shelf after each, and a flying item keeps it closed to the player until it lands.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "base/ResourcesType.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class CollectedResources;
class GameManager;
class MoneyZone;

class ShelvesControl : public engine::Component {
  HAYSTACK_COMPONENT(ShelvesControl)

 public:
  ResourcesType itemType = ResourcesType::None;
  int ShelfCap = 8;
  std::vector<engine::Handle<engine::GameObject>> ItemLists;
  std::vector<engine::Handle<engine::GameObject>> PositionLists;
  engine::Handle<engine::Image> Bubble;
  int objectMoveSpeed = 15;
  bool withInterval = false;
  float interval = 0.3f;
  bool blocking = false;
  bool isCollecting = false;
  engine::Handle<MoneyZone> moneyZone;
  // What a shopper pays for one item of this shelf; content sets it per shelf.
  int price = 10;
  engine::Handle<engine::GameObject> player;
  engine::Handle<GameManager> gameManager;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;
  void OnTriggerStay(engine::Collider& other) override;

  // The trigger reaction, by the other collider's object.
  void PlayerStays(engine::GameObject& other);

  void CheckResources(bool fromPlayer, engine::GameObject* worker);
  bool ReceiveFromHelper(engine::GameObject& helper);
  bool GetByCustomer(engine::GameObject& customer);
  bool GetByStudent(engine::GameObject& student) { return GetByCustomer(student); }
  [[nodiscard]] bool isFull() const;
  void AddMoney();
  void Unblock() { blocking = false; }

  engine::Routine ShelfFlight(engine::Handle<engine::GameObject> item, engine::Vec3 target, bool fromPlayer);

 private:
  void Stock(engine::GameObject& item, bool fromPlayer);
  void ShowBubble(bool shown);
  void Block();
  [[nodiscard]] engine::Vec3 SlotPosition(int slot) const;
  [[nodiscard]] int Held() const;

  // Puts `item` on its slot, turned the way its kind stands.
  void LandOnSlot(engine::GameObject& item, const engine::Vec3& slot);

  struct Flight {
    engine::Handle<engine::GameObject> item;
    engine::RoutineHandle routine;
    engine::Vec3 slot{0.0f};
  };
  std::vector<Flight> flights_;
};

template <class B>
void ShelvesControl::Reflect(B& b) {
  b.Field("itemType", &ShelvesControl::itemType);
  b.Field("ShelfCap", &ShelvesControl::ShelfCap);
  b.Field("ItemLists", &ShelvesControl::ItemLists);
  b.Field("PositionLists", &ShelvesControl::PositionLists);
  b.Field("Bubble", &ShelvesControl::Bubble);
  b.Field("objectMoveSpeed", &ShelvesControl::objectMoveSpeed);
  b.Field("withInterval", &ShelvesControl::withInterval);
  b.Field("interval", &ShelvesControl::interval);
  b.Field("blocking", &ShelvesControl::blocking);
  b.Field("isCollecting", &ShelvesControl::isCollecting);
  b.Field("moneyZone", &ShelvesControl::moneyZone);
  b.Field("price", &ShelvesControl::price);
  b.Field("player", &ShelvesControl::player);
  b.Field("gameManager", &ShelvesControl::gameManager);
  b.Operation("AddMoney", &ShelvesControl::AddMoney);
  b.Operation("Unblock", &ShelvesControl::Unblock);
}

}  // namespace game
