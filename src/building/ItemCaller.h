// ItemCaller: a build spot's order of material by refill truck. Requests of one second are
// gathered into one order to the truck manager of the spot's own section (else the section
// manager's current one).
#pragma once

#include "building/BuildEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class TruckManager;

class ItemCaller : public engine::Component {
  HAYSTACK_COMPONENT(ItemCaller)

 public:
  engine::Handle<engine::GameObject> itemObj;
  engine::Handle<engine::GameObject> itemObj2;
  engine::Handle<engine::GameObject> itemObj3;
  bool isStatic = true;
  TruckAlign truckAlign = TruckAlign::none;
  float marginY = 0.5f;
  bool withZoom = false;
  bool zoomToStock = false;
  int requestCount = 0;
  bool isPending = false;

  static constexpr float kRequestDelay = 1.0f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("itemObj", &ItemCaller::itemObj);
    b.Field("itemObj2", &ItemCaller::itemObj2);
    b.Field("itemObj3", &ItemCaller::itemObj3);
    b.Field("isStatic", &ItemCaller::isStatic);
    b.Field("truckAlign", &ItemCaller::truckAlign);
    b.Field("marginY", &ItemCaller::marginY);
    b.Field("withZoom", &ItemCaller::withZoom);
    b.Field("zoomToStock", &ItemCaller::zoomToStock);
    b.Field("requestCount", &ItemCaller::requestCount);
    b.Field("isPending", &ItemCaller::isPending);
    b.Operation("AddRequest", &ItemCaller::AddRequest);
    b.Operation("ExecuteRequest", &ItemCaller::ExecuteRequest);
  }

  void AddRequest();
  void ExecuteRequest();

 private:
  [[nodiscard]] TruckManager* OwnTrucks() const;
};

}  // namespace game
