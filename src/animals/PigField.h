// PigField: the pig field, a HerdField of pigs whose product is piglet items (carried to the
// piglet field to hatch). The last pig stays, with no free piglet to top the drove up.
#pragma once

#include "animals/HerdField.h"

namespace game {

class PigField final : public HerdField {
  HAYSTACK_COMPONENT(PigField)

 public:
  PigField() : HerdField(HerdKind::Pig) {}

  template <class B>
  static void Reflect(B& b) {
    HerdField::Reflect(b);
  }
};

}  // namespace game
