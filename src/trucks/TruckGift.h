// TruckGift: the crate of money a filled delivery truck leaves by its parking spot. When it
// starts it shakes and puts its bonus into its child money zone, and asks that zone to tell
// it when the player has collected the money (the zone's `onCollected` calls). Collected, the
// crate's boxes vanish, its effect stops, and two seconds later it tells its truck (which
// asks the game manager for a new one) and goes.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class TruckControl;

class TruckGift : public engine::Component {
  HAYSTACK_COMPONENT(TruckGift)

 public:
  int bonusMoney = 0;
  std::vector<engine::Handle<engine::GameObject>> boxBodies;
  bool isEnd = false;
  engine::Handle<TruckControl> truckControl;

  // The crate lingers this long once its money is gone.
  static constexpr double kTellDelay = 2.0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("bonusMoney", &TruckGift::bonusMoney, engine::NotNegative());
    b.Field("boxBodies", &TruckGift::boxBodies);
    b.Field("isEnd", &TruckGift::isEnd);
    b.Field("truckControl", &TruckGift::truckControl);
    b.Operation("MoneyCollected", &TruckGift::MoneyCollected);
    b.Operation("TellTruckCollected", &TruckGift::TellTruckCollected);
  }

  void OnStart() override;

  void MoneyCollected();
  void TellTruckCollected();
};

}  // namespace game
