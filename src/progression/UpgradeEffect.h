// UpgradeEffect: a floating label ("Speed Up!") that hangs one unit above a target and
// follows it every frame.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/present/Text.h"

namespace game {

class UpgradeEffect : public engine::Component {
  HAYSTACK_COMPONENT(UpgradeEffect)

 public:
  engine::Handle<engine::GameObject> target;
  engine::Handle<engine::Text> tipText;

  template <class B>
  static void Reflect(B& b) {
    b.Field("target", &UpgradeEffect::target);
    b.Field("tipText", &UpgradeEffect::tipText);
  }

  void SetTargetAndText(engine::GameObject* newTarget, const std::string& text);
  void OnFrame() override;
};

}  // namespace game
