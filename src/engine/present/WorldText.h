#pragma once
// WorldText: a text label standing in the scene at its object's transform (counts over a
// machine or a shelf). It is not interface: it takes no pointer input and moves with the
// world.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class WorldText final : public Component {
  HAYSTACK_COMPONENT(WorldText)

 public:
  std::string text;
  float fontSize = 4.0f;  // world units per line
  Vec4 color{1.0f};
  // A warning the player must see (a full stack): drawn pushed back inside the screen, below
  // the top bar, when its point is outside.
  bool keepOnScreen = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("text", &WorldText::text);
    b.Field("fontSize", &WorldText::fontSize);
    b.Field("color", &WorldText::color);
    b.Field("keepOnScreen", &WorldText::keepOnScreen);
  }
};

}  // namespace engine
