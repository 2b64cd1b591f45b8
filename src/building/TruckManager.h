// TruckManager: the refill trucks of one section. An order from a build spot's item caller
// becomes a truck (static: stacked on its bed, handed over item by item; dynamic: tipped onto
// the ground) that drives to a free parking slot picked at random; orders that find every slot
// taken wait in arrival order, and the oldest takes the first slot a leaving truck frees.
// The section in play has the current manager; one left behind keeps serving the trucks it
// already sent until they leave.
#pragma once

#include <vector>

#include "building/BuildEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class TruckManager : public engine::Component {
  HAYSTACK_COMPONENT(TruckManager)

 public:
  engine::Handle<engine::GameObject> TruckBig;
  engine::Handle<engine::GameObject> TruckSmall;
  std::vector<engine::Handle<engine::GameObject>> TruckSlotsPos;
  std::vector<engine::Handle<engine::GameObject>> TruckSlots;
  std::vector<engine::Handle<engine::GameObject>> pendingTruckLists;
  TruckLookDirection truckLookDirection = TruckLookDirection::Forward;

  template <class B>
  static void Reflect(B& b) {
    b.Field("TruckBig", &TruckManager::TruckBig);
    b.Field("TruckSmall", &TruckManager::TruckSmall);
    b.Field("TruckSlotsPos", &TruckManager::TruckSlotsPos);
    b.Field("TruckSlots", &TruckManager::TruckSlots);
    b.Field("pendingTruckLists", &TruckManager::pendingTruckLists);
    b.Field("truckLookDirection", &TruckManager::truckLookDirection);
    b.Operation("AddPendingTruck", &TruckManager::AddPendingTruck);
    b.Operation("DebugSkip", &TruckManager::DebugSkip);
  }

  // The manager orders go to: the section manager's current one, else the scene's active one.
  [[nodiscard]] static TruckManager* Current(const engine::Engine& engine);

  void OnCreate() override;

  void ReceiveRequest(engine::GameObject* itemObj, int amount, bool isStatic, TruckAlign truckAlign, bool zoom,
                      engine::GameObject* itemObj2, engine::GameObject* itemObj3, float marginY, bool isZoomToStock);
  void ShowTruck(engine::GameObject& truckObj, int slotNum);
  void AddPendingTruck();
  void RemoveTruck(const engine::GameObject& truckObj, int slotNum);
  void DebugSkip();

  [[nodiscard]] int ParkedCount() const;

 private:
  // A random empty slot, or -1 when every slot is taken.
  [[nodiscard]] int FreeSlot();
  void Park(engine::GameObject& truck, int slot);
};

}  // namespace game
