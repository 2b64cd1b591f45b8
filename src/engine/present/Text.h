#pragma once
// Text: an interface text label (the money counter, "3/6" on a hatcher's panel).

#include <string>

#include "engine/present/InterfaceGraphic.h"

namespace engine {

class Text final : public InterfaceGraphic {
  HAYSTACK_COMPONENT(Text)

 public:
  std::string text;
  float fontSize = 36.0f;

  template <class B>
  static void Reflect(B& b) {
    InterfaceGraphic::Reflect(b);
    b.Field("text", &Text::text);
    b.Field("fontSize", &Text::fontSize);
  }
};

}  // namespace engine
