// WheatAppear: a pop-in for a crop model (or anything that should appear with a bounce).
// Every time its object is enabled it starts from scale 0 and runs three short scale phases:
// squashed tall, squashed wide, then its normal size.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class WheatAppear : public engine::Component {
  HAYSTACK_COMPONENT(WheatAppear)

 public:
  template <class B>
  static void Reflect(B& b) {
    b.Operation("Appear", &WheatAppear::Appear);
  }

  void OnEnable() override;
  void Appear();
  // Each phase takes 1 / (speed × 3) seconds.
  engine::Routine AppearEffect(float speed, engine::Handle<engine::GameObject> object);
};

}  // namespace game
