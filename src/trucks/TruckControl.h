// Trucks: delivery trucks parked at a loading area, each ordering a number of items of one
// kind, and the gift crate of money a filled truck leaves behind.
//
// TruckControl is the truck. Its trigger volume is the loading area: while the player stands
// in it, the truck takes the topmost item of its kind from the player's carried stack (items
// of other kinds above it stay), one at a time, flies it onto the bed and pays its price as
// it lands. The order still open is saved under "truckorder" + `TruckName` as it changes, so
// leaving the farm and coming back finds the truck waiting for the rest, empty. Once the
// order is filled the engine starts, the truck drives off (VehicleDrive) and a gift crate
// (TruckGift) appears by its parking spot; when the player has collected the crate's money,
// the game manager brings a new truck of the same kind to the same spot.
//
//   waiting -> loading (one item in flight; an optional pause after each) -> full
//     -> engine running (2 s) -> driving off; the gift comes 4 s after the order was filled
//     -> gift collected -> a new truck requested, this one removed 30 s later
//
// Switched off and on, a truck lands the item it had in flight (paying for it) and takes
// items again; a truck switched off while driving off drives on when switched back on.
#pragma once

#include <string>
#include <vector>

#include "base/CountLimits.h"
#include "base/ResourcesType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/present/Image.h"
#include "engine/present/ParticleEffect.h"
#include "engine/present/WorldText.h"
#include "trucks/MoveOutDirection.h"

namespace game {

class GameManager;
class MoneyManager;
class Player;

class TruckControl : public engine::Component {
  HAYSTACK_COMPONENT(TruckControl)

 public:
  std::string TruckName;
  ResourcesType goodsType = ResourcesType::None;
  int maxGoods = 0;
  std::vector<engine::Handle<engine::GameObject>> firstMats;
  bool isFull = false;
  bool isCollecting = false;
  engine::Handle<engine::GameObject> firstPos;
  engine::Handle<engine::WorldText> RequireNumText;
  engine::Handle<engine::Image> firstBubble;
  int objectMoveSpeed = 15;
  bool isJumpDrop = false;
  bool isFastStacking = false;
  bool withInterval = false;
  float interval = 0.05f;
  bool blocking = false;
  int price = 0;
  engine::Handle<engine::ParticleEffect> MoneyBlastEffect;
  engine::Handle<engine::ParticleEffect> SmokeEffect;
  engine::Handle<engine::BoxCollider> ChickenWalkableArea;
  engine::Handle<engine::GameObject> truckGift;
  MoveOutDirection moveOutDirection = MoveOutDirection::Forward;
  engine::Vec3 startPos{0.0f};
  engine::Handle<GameManager> gameManager;
  engine::Handle<Player> player;
  engine::Handle<MoneyManager> moneyManager;

  // A filled truck starts its engine, drives off after this long and leaves its gift later.
  static constexpr double kMoveOutDelay = 2.0;
  static constexpr double kGiftDelay = 4.0;
  // It drives this far at this speed; the truck object goes this long after its gift.
  static constexpr float kMoveOutDistance = 100.0f;
  static constexpr float kMoveOutSpeed = 5.0f;
  static constexpr double kRemoveDelay = 30.0;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnEnable() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The trigger reactions, by the other collider's object.
  void PlayerStays(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);

  // Takes one matching item off the player's stack, if the truck is ready for one.
  void CheckResources();
  // The bed place of the item just added (firstMats holds it already), in local space.
  [[nodiscard]] engine::Vec3 GetPosition() const;
  void OrderCompleted();
  void StartEngine();
  void MoveOut();
  void AddGift();
  void GiftCollected();
  void AddNewCar();
  void Block();
  void Unblock();
  void SetGraphic();

  // Items still missing from the order.
  [[nodiscard]] int Missing() const { return maxGoods - static_cast<int>(firstMats.size()); }
  // The saved-state key of this truck's open order.
  [[nodiscard]] std::string OrderKey() const;

  engine::Routine ResourcesMoveCorotine(int speed, engine::Handle<engine::GameObject> item, engine::Vec3 targetPos);

 private:
  [[nodiscard]] Player* FindPlayer();
  [[nodiscard]] GameManager* FindGameManager();
  [[nodiscard]] bool Ready() const { return !blocking && !isFull && !isCollecting; }
  void Take(engine::GameObject& item);
  // The end of an item's flight: at its place, settled by kind, paid for.
  void Land(engine::GameObject* item, engine::Vec3 target);
  void Pay();
  void BlastAt(engine::Vec3 localPosition);
  void ShowMissing();
  void SaveOrder();
  void StartDriving();

  engine::RoutineHandle flight_;
  // What the item in flight needs to land if its sequence is stopped.
  engine::Handle<engine::GameObject> inFlight_;
  engine::Vec3 inFlightTarget_{0.0f};
  bool driving_ = false;
  engine::Vec3 driveTarget_{0.0f};
  engine::RoutineHandle drive_;
};

template <class B>
void TruckControl::Reflect(B& b) {
  b.Field("TruckName", &TruckControl::TruckName);
  b.Field("goodsType", &TruckControl::goodsType);
  b.Field("maxGoods", &TruckControl::maxGoods, engine::Count(kMostItems));
  b.Field("firstMats", &TruckControl::firstMats);
  b.Field("isFull", &TruckControl::isFull);
  b.Field("isCollecting", &TruckControl::isCollecting);
  b.Field("firstPos", &TruckControl::firstPos);
  b.Field("RequireNumText", &TruckControl::RequireNumText);
  b.Field("firstBubble", &TruckControl::firstBubble);
  b.Field("objectMoveSpeed", &TruckControl::objectMoveSpeed);
  b.Field("isJumpDrop", &TruckControl::isJumpDrop);
  b.Field("isFastStacking", &TruckControl::isFastStacking);
  b.Field("withInterval", &TruckControl::withInterval);
  b.Field("interval", &TruckControl::interval);
  b.Field("blocking", &TruckControl::blocking);
  b.Field("price", &TruckControl::price, engine::NotNegative());
  b.Field("MoneyBlastEffect", &TruckControl::MoneyBlastEffect);
  b.Field("SmokeEffect", &TruckControl::SmokeEffect);
  b.Field("ChickenWalkableArea", &TruckControl::ChickenWalkableArea);
  b.Field("truckGift", &TruckControl::truckGift);
  b.Field("moveOutDirection", &TruckControl::moveOutDirection);
  b.Field("startPos", &TruckControl::startPos);
  b.Field("gameManager", &TruckControl::gameManager);
  b.Field("player", &TruckControl::player);
  b.Field("moneyManager", &TruckControl::moneyManager);
  b.Operation("CheckResources", &TruckControl::CheckResources);
  b.Operation("OrderCompleted", &TruckControl::OrderCompleted);
  b.Operation("StartEngine", &TruckControl::StartEngine);
  b.Operation("MoveOut", &TruckControl::MoveOut);
  b.Operation("AddGift", &TruckControl::AddGift);
  b.Operation("GiftCollected", &TruckControl::GiftCollected);
  b.Operation("AddNewCar", &TruckControl::AddNewCar);
  b.Operation("Block", &TruckControl::Block);
  b.Operation("Unblock", &TruckControl::Unblock);
  b.Operation("SetGraphic", &TruckControl::SetGraphic);
}

}  // namespace game
