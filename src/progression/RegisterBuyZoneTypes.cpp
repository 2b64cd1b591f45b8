#include "progression/RegisterBuyZoneTypes.h"

#include "progression/BuyZone.h"
#include "progression/LevelManger.h"

namespace game {

void RegisterBuyZoneTypes(engine::TypeRegistry& types) {
  types.Register<BuyZone>();
  types.Register<LevelManger>();
}

}  // namespace game
