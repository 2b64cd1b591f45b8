/*
 * Turns orders for material into trucks and shares out the parking slots among them.
 * ReceiveRequest builds and loads an inactive truck, then either parks it or puts it in the
 * pending list. A truck that drives off calls RemoveTruck, which frees its slot and lets the
 * oldest pending truck in. TruckSlots runs parallel to TruckSlotsPos, and an empty handle in it
 * means a free slot.
 */
#include "building/TruckManager.h"

#include "building/SectionManager.h"
#include "building/TruckRefill.h"
#include "engine/Engine.h"

namespace game {

TruckManager* TruckManager::Current(const engine::Engine& engine) {
  if (const SectionManager* sections = engine.FindComponent<SectionManager>())
    if (TruckManager* current = sections->currentTruckManager.Get()) return current;
  return engine.FindComponent<TruckManager>();
}

void TruckManager::OnCreate() { TruckSlots.resize(TruckSlotsPos.size()); }

int TruckManager::ParkedCount() const {
  int n = 0;
  for (const auto& t : TruckSlots) n += t ? 1 : 0;
  return n;
}

int TruckManager::FreeSlot() {
  TruckSlots.resize(TruckSlotsPos.size());
  bool any = false;
  for (const auto& t : TruckSlots) any = any || !t;
  if (!any) return -1;
  const int count = static_cast<int>(TruckSlots.size());
  // Draws again until it hits a free slot. The check above guarantees there is one, without which
  // this loop would not end.
  while (true) {
    const int slot = engine().random().Range(0, count);
    if (!TruckSlots[static_cast<std::size_t>(slot)]) return slot;
  }
}

void TruckManager::Park(engine::GameObject& truck, int slot) {
  TruckSlots[static_cast<std::size_t>(slot)] = &truck;
  if (engine::GameObject* place = TruckSlotsPos[static_cast<std::size_t>(slot)].Get()) {
    truck.transform().SetPosition(place->transform().Position());
    truck.transform().SetRotation(place->transform().Rotation());
  }
  ShowTruck(truck, slot);
}

void TruckManager::ReceiveRequest(engine::GameObject* itemObj, int amount, bool isStatic, TruckAlign truckAlign,
                                  bool zoom, engine::GameObject* itemObj2, engine::GameObject* itemObj3, float marginY,
                                  bool isZoomToStock) {
  engine::GameObject* source = isStatic ? TruckBig.Get() : TruckSmall.Get();
  if (source == nullptr || itemObj == nullptr || amount <= 0) return;
  engine::GameObject& truck = engine().Instantiate(*source, &transform());
  // Kept inactive while it is loaded and while it waits; ShowTruck activates it once it has a
  // slot.
  truck.SetActive(false);
  if (auto* refill = truck.GetComponent<Truck_Refill>())
    refill->SetItem(*itemObj, amount, isStatic, truckAlign, marginY, zoom, itemObj2, itemObj3, isZoomToStock);
  const int slot = FreeSlot();
  if (slot >= 0) {
    Park(truck, slot);
  } else {
    pendingTruckLists.emplace_back(&truck);
  }
}

void TruckManager::ShowTruck(engine::GameObject& truckObj, int slotNum) {
  auto* refill = truckObj.GetComponent<Truck_Refill>();
  // The truck needs its manager and slot number to give the slot back later. MoveIn comes last and
  // takes the position Park has just set as its destination.
  if (refill != nullptr) refill->SetTruckManager(*this, slotNum);
  truckObj.SetActive(true);
  if (refill != nullptr) refill->MoveIn(truckLookDirection);
}

void TruckManager::RemoveTruck(const engine::GameObject& truckObj, int slotNum) {
  // The slot is emptied only if it still holds this very truck, so a wrong or outdated number
  // can't free a place taken by another.
  if (slotNum >= 0 && slotNum < static_cast<int>(TruckSlots.size()) &&
      TruckSlots[static_cast<std::size_t>(slotNum)].Get() == &truckObj)
    TruckSlots[static_cast<std::size_t>(slotNum)] = nullptr;
  if (!pendingTruckLists.empty()) AddPendingTruck();
}

void TruckManager::AddPendingTruck() {
  // Trucks destroyed while waiting are dropped first, so the front handle taken below is valid.
  std::erase_if(pendingTruckLists, [](const auto& h) { return !h; });
  if (pendingTruckLists.empty()) return;
  const int slot = FreeSlot();
  if (slot < 0) return;
  engine::GameObject* truck = pendingTruckLists.front().Get();
  pendingTruckLists.erase(pendingTruckLists.begin());
  Park(*truck, slot);
}

// Both lists are emptied, so no waiting truck can turn up afterwards.
void TruckManager::DebugSkip() {
  for (auto& t : TruckSlots) {
    if (engine::GameObject* truck = t.Get()) engine().Destroy(*truck);
    t = nullptr;
  }
  for (const auto& t : pendingTruckLists)
    if (engine::GameObject* truck = t.Get()) engine().Destroy(*truck);
  pendingTruckLists.clear();
}

}  // namespace game
