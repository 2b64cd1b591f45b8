// DanceCompleteCaller: on the tutor's figure, where its dance routines' end event lands
// ("DanceComplete"): the room then picks the next routine. Dancers share the tutor's
// controller and carry one switched off (`isActive` false), so their routines' end is heard
// and ignored.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

class DancingRoom;

class DanceCompleteCaller : public engine::Component {
  HAYSTACK_COMPONENT(DanceCompleteCaller)

 public:
  bool isActive = false;
  engine::Handle<DancingRoom> dancingRoom;

  template <class B>
  static void Reflect(B& b) {
    b.Field("isActive", &DanceCompleteCaller::isActive);
    b.Field("dancingRoom", &DanceCompleteCaller::dancingRoom);
    b.Operation("DanceComplete", &DanceCompleteCaller::DanceComplete);
  }

  void OnStart() override;
  void DanceComplete();
};

}  // namespace game
