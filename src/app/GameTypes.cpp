#include "app/GameTypes.h"

#include "frame/RegisterFrameTypes.h"
#include "machines/RegisterMachineTypes.h"
#include "player/RegisterPlayerTypes.h"
#include "presentation/RegisterPresentationTypes.h"
#include "progression/RegisterBuyZoneTypes.h"
#include "progression/RegisterProgressionTypes.h"
#include "stations/RegisterStationTypes.h"

namespace app {

void RegisterGameTypes(engine::TypeRegistry& types) {
  game::RegisterFrameTypes(types);
  game::RegisterPlayerTypes(types);
  game::RegisterProgressionTypes(types);
  game::RegisterStationTypes(types);
  game::RegisterMachineTypes(types);
  game::RegisterBuyZoneTypes(types);
  game::RegisterPresentationTypes(types);
}

}  // namespace app
