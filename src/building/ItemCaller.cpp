#include "building/ItemCaller.h"

#include "building/TruckManager.h"
#include "engine/Engine.h"

namespace game {

TruckManager* ItemCaller::OwnTrucks() const {
  // The nearest manager up the spot's own section: an order never goes to another section.
  for (const engine::Transform* t = transform().Parent(); t != nullptr; t = t->Parent())
    if (TruckManager* trucks = t->gameObject().GetComponentInChildren<TruckManager>(true)) return trucks;
  return TruckManager::Current(engine());
}

void ItemCaller::AddRequest() {
  ++requestCount;
  if (isPending) return;
  isPending = true;
  Invoke("ExecuteRequest", kRequestDelay);
}

void ItemCaller::ExecuteRequest() {
  if (requestCount <= 0) {
    isPending = false;
    return;
  }
  TruckManager* trucks = OwnTrucks();
  if (trucks == nullptr) {
    Invoke("ExecuteRequest", kRequestDelay);  // no trucks yet: the order waits and tries again
    return;
  }
  isPending = false;
  trucks->ReceiveRequest(itemObj.Get(), requestCount, isStatic, truckAlign, withZoom, itemObj2.Get(), itemObj3.Get(),
                         marginY, zoomToStock);
  requestCount = 0;
}

}  // namespace game
