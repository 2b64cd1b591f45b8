#include "building/ItemCaller.h"

#include "building/TruckManager.h"
#include "engine/Engine.h"

namespace game {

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
  // The truck manager of the section in play, found when the order goes out.
  TruckManager* trucks = TruckManager::Current(engine());
  if (trucks == nullptr) return;  // stays pending; the next request tries again
  isPending = false;
  trucks->ReceiveRequest(itemObj.Get(), requestCount, isStatic, truckAlign, withZoom, itemObj2.Get(), itemObj3.Get(),
                         marginY, zoomToStock);
  requestCount = 0;
}

}  // namespace game
