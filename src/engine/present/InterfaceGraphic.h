#pragma once
// InterfaceGraphic: the base of interface elements that draw something (images, text
// labels). Each sits on an object with an InterfaceRect under a Canvas. With raycastTarget a
// graphic catches the pointer: it counts for the pointer-over-interface test and passes a
// press on to the nearest Button on its object or above.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class InterfaceGraphic : public Component {
 public:
  Vec4 color{1.0f};
  bool raycastTarget = true;

  template <class B>
  static void Reflect(B& b) {
    b.Field("color", &InterfaceGraphic::color);
    b.Field("raycastTarget", &InterfaceGraphic::raycastTarget);
  }
};

}  // namespace engine
