// BirthPlaceHolder: one place of a birth-place receiver where a caught cow lies down. The
// cow flies onto it, lies ("Birth") for CowGiveBirthTime plus 0 to 4 whole seconds, gives
// birth to a calf that walks out into the receiver's young field (counted at once), and 2
// or 3 s later gets up and walks home into the receiver's herd field. While it lies there
// it stays counted in the herd (HerdField::CountAway), so a restart brings it back.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace game {

class BirthPlaceReceiver;
class HerdAnimal;

class BirthPlaceHolder : public engine::Component {
  HAYSTACK_COMPONENT(BirthPlaceHolder)

 public:
  int objectMoveSpeed = 15;
  bool isOccupied = false;
  engine::Handle<HerdAnimal> OccupiedCow;
  engine::Handle<BirthPlaceReceiver> birthPlaceReceiver;

  template <class B>
  static void Reflect(B& b) {
    b.Field("objectMoveSpeed", &BirthPlaceHolder::objectMoveSpeed);
    b.Field("isOccupied", &BirthPlaceHolder::isOccupied);
    b.Field("OccupiedCow", &BirthPlaceHolder::OccupiedCow);
    b.Field("birthPlaceReceiver", &BirthPlaceHolder::birthPlaceReceiver);
    b.Operation("CowGiveBirth", &BirthPlaceHolder::CowGiveBirth);
  }

  void OnCreate() override;

  // Takes the cow (already off its stack); false when the place is taken.
  bool ReceiveCow(HerdAnimal& cow, bool isFromPlayer);
  void CowGiveBirth();

 private:
  void Landed(bool isFromPlayer);
  engine::Routine GiveBirthCoro();
};

}  // namespace game
