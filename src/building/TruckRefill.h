// Truck_Refill: a refill truck bringing one order of build material. Its load is laid out
// when it is made (StackPlace, in the truck's own space). It drives 20 units in from its side
// to the parking slot at 5 units a second. A static truck then hands its top item to the
// player standing at it, one per hand-over pace, as far as the player's stack accepts; a
// dynamic truck tips its load out (the items stay in the level, whatever becomes of the
// truck's section) and leaves 3 s later. An empty truck runs its engine for 2 s, drives back
// the way it came and frees its slot.
#pragma once

#include <vector>

#include "base/ResourcesType.h"
#include "building/BuildEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/present/ParticleEffect.h"
#include "player/Player.h"
#include "trucks/MoveOutDirection.h"

namespace game {

class TruckManager;

class Truck_Refill : public engine::Component {
  HAYSTACK_COMPONENT(Truck_Refill)

 public:
  engine::Handle<engine::GameObject> goodObj;
  ResourcesType goodsType = ResourcesType::None;
  int startingNumber = 0;
  int currentLoad = 0;
  std::vector<engine::Handle<engine::GameObject>> stockLists;
  bool isStatic = true;
  TruckAlign truckAlign = TruckAlign::none;
  float marginY = 0.5f;
  engine::Handle<engine::GameObject> firstPos;
  std::vector<engine::Handle<engine::GameObject>> Pos_4_base;
  std::vector<engine::Handle<engine::GameObject>> Pos_6_base;
  std::vector<engine::Handle<engine::GameObject>> Pos_9_base;
  std::vector<engine::Handle<engine::GameObject>> RandomGoods;
  bool isRandomGoods = false;
  bool withZoom = false;
  bool zoomToStock = false;
  bool isMoving = false;
  TruckLookDirection LookDirection = TruckLookDirection::Forward;
  engine::Handle<TruckManager> truckManager;
  int TruckSlotNum = -1;
  engine::Handle<engine::ParticleEffect> SmokeEffect;
  engine::Vec3 startPos{0.0f};
  engine::Handle<Player> player;
  MoveOutDirection moveOutDirection = MoveOutDirection::Forward;

  static constexpr float kDriveDistance = 20.0f;
  static constexpr float kDriveSpeed = 5.0f;
  static constexpr float kTipTime = 3.0f;
  static constexpr float kEngineTime = 2.0f;

  template <class B>
  static void Reflect(B& b);

  void OnStart() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void PlayerStays(engine::GameObject& other);
  void PlayerLeft(engine::GameObject& other);
  void SetItem(engine::GameObject& itemObj, int amount, bool isStatic, TruckAlign align, float marginY, bool zoom,
               engine::GameObject* itemObj2, engine::GameObject* itemObj3, bool isZoomToStock);
  void SetStock();
  void SetTruckManager(TruckManager& manager, int slotNum);
  void MoveIn(TruckLookDirection direction);
  void TruckEmpty();
  void StartEngine();
  void MoveOut();

  // The place of load item number n (1-based) in the truck's space. `places` are the local
  // positions of the chosen base layout's entries (empty for the other layouts).
  [[nodiscard]] static engine::Vec3 StackPlace(TruckAlign align, int n, engine::Vec3 first, float marginY,
                                               const std::vector<engine::Vec3>& places);

 private:
  [[nodiscard]] engine::Vec3 GetPosition(int n) const;
  void SetStaticItem(engine::GameObject& item);
  static void SetDynamicItem(engine::GameObject& item);
  void Tip();
  engine::Routine Drive(engine::Vec3 target, bool arriving);
  // From the slot to where the truck came in.
  engine::Vec3 arrivedFrom_{0.0f};
};

template <class B>
void Truck_Refill::Reflect(B& b) {
  b.Field("goodObj", &Truck_Refill::goodObj);
  b.Field("goodsType", &Truck_Refill::goodsType);
  b.Field("startingNumber", &Truck_Refill::startingNumber);
  b.Field("currentLoad", &Truck_Refill::currentLoad);
  b.Field("stockLists", &Truck_Refill::stockLists);
  b.Field("isStatic", &Truck_Refill::isStatic);
  b.Field("truckAlign", &Truck_Refill::truckAlign);
  b.Field("marginY", &Truck_Refill::marginY);
  b.Field("firstPos", &Truck_Refill::firstPos);
  b.Field("Pos_4_base", &Truck_Refill::Pos_4_base);
  b.Field("Pos_6_base", &Truck_Refill::Pos_6_base);
  b.Field("Pos_9_base", &Truck_Refill::Pos_9_base);
  b.Field("RandomGoods", &Truck_Refill::RandomGoods);
  b.Field("isRandomGoods", &Truck_Refill::isRandomGoods);
  b.Field("withZoom", &Truck_Refill::withZoom);
  b.Field("zoomToStock", &Truck_Refill::zoomToStock);
  b.Field("isMoving", &Truck_Refill::isMoving);
  b.Field("LookDirection", &Truck_Refill::LookDirection);
  b.Field("truckManager", &Truck_Refill::truckManager);
  b.Field("TruckSlotNum", &Truck_Refill::TruckSlotNum);
  b.Field("SmokeEffect", &Truck_Refill::SmokeEffect);
  b.Field("startPos", &Truck_Refill::startPos);
  b.Field("player", &Truck_Refill::player);
  b.Field("moveOutDirection", &Truck_Refill::moveOutDirection);
  b.Operation("TruckEmpty", &Truck_Refill::TruckEmpty);
  b.Operation("StartEngine", &Truck_Refill::StartEngine);
  b.Operation("MoveOut", &Truck_Refill::MoveOut);
}

}  // namespace game
