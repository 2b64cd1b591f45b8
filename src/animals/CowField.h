// CowField: the cow field, a HerdField of cows whose product is milk. Caught cows breed on
// birth places; a herd down to its last cow is topped up with a free calf.
#pragma once

#include "animals/HerdField.h"

namespace game {

class CowField final : public HerdField {
  HAYSTACK_COMPONENT(CowField)

 public:
  CowField() : HerdField(HerdKind::Cow) {}

  template <class B>
  static void Reflect(B& b) {
    HerdField::Reflect(b);
  }
};

}  // namespace game
