/*
 * Hands the type registry the buy zone, the unlock record and the component that restores objects
 * from that record.
 */
#include "progression/RegisterBuyZoneTypes.h"

#include "progression/BuyZone.h"
#include "progression/LevelManger.h"
#include "progression/RestoreUnlockedObjects.h"

namespace game {

void RegisterBuyZoneTypes(engine::TypeRegistry& types) {
  types.Register<BuyZone>();
  types.Register<LevelManger>();
  types.Register<RestoreUnlockedObjects>();
}

}  // namespace game
