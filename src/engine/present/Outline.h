#pragma once
// Outline: the highlight drawn around an item or animal. It is on while the component is
// enabled; the width is what the chicken pen tunes to the flock size (its dilate shift).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Outline final : public Component {
  HAYSTACK_COMPONENT(Outline)

 public:
  float width = 1.0f;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

  template <class B>
  static void Reflect(B& b) {
    b.Field("width", &Outline::width);
    b.Field("color", &Outline::color);
  }
};

}  // namespace engine
