#pragma once
// ObjectsControl: an editing aid that shows or hides a group of objects together. Tools call
// ApplyToObjects after changing `isEnable` (the level editor does it on every edit); the
// game itself never does, so in play the component does nothing.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class ObjectsControl : public engine::Component {
  HAYSTACK_COMPONENT(ObjectsControl)

 public:
  bool isEnable = false;
  std::vector<engine::Handle<engine::GameObject>> objects;

  template <class B>
  static void Reflect(B& b) {
    b.Field("isEnable", &ObjectsControl::isEnable);
    b.Field("objects", &ObjectsControl::objects);
    b.Operation("ApplyToObjects", &ObjectsControl::ApplyToObjects);
  }

  void ApplyToObjects();
};

}  // namespace game
