#pragma once
// PosittionAlign: level-content references for laying out a group of holders (rows, width,
// depth); it has no behaviour of its own.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class PosittionAlign : public engine::Component {
  HAYSTACK_COMPONENT(PosittionAlign)

 public:
  int row = 0;
  float width = 0.0f;
  float deep = 0.0f;
  bool AlighChildrens = false;
  std::vector<engine::Handle<engine::GameObject>> Holders;
  engine::Handle<engine::GameObject> holder;

  template <class B>
  static void Reflect(B& b) {
    b.Field("row", &PosittionAlign::row);
    b.Field("width", &PosittionAlign::width);
    b.Field("deep", &PosittionAlign::deep);
    b.Field("AlighChildrens", &PosittionAlign::AlighChildrens);
    b.Field("Holders", &PosittionAlign::Holders);
    b.Field("holder", &PosittionAlign::holder);
  }
};

}  // namespace game
