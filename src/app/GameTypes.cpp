/*
 * Registers the component types of the game's subsystems in one registry by calling each
 * subsystem's own function; the engine's types are registered separately, by RegisterContentTypes.
 */
#include "app/GameTypes.h"

#include "animals/RegisterAnimalTypes.h"
#include "building/RegisterBuildingTypes.h"
#include "customers/RegisterCustomerTypes.h"
#include "frame/RegisterFrameTypes.h"
#include "machines/RegisterMachineTypes.h"
#include "player/RegisterPlayerTypes.h"
#include "presentation/RegisterPresentationTypes.h"
#include "progression/RegisterBuyZoneTypes.h"
#include "progression/RegisterProgressionTypes.h"
#include "stations/RegisterShelfTypes.h"
#include "stations/RegisterStationTypes.h"
#include "studio/RegisterStudioTypes.h"
#include "trucks/RegisterTruckTypes.h"
#include "workers/RegisterWorkerTypes.h"

namespace app {

// A new subsystem needs its call here. The validate, run and whole-game modes all get their types
// through this function, so one left out would be missing from all of them.
void RegisterGameTypes(engine::TypeRegistry& types) {
  game::RegisterFrameTypes(types);
  game::RegisterPlayerTypes(types);
  game::RegisterProgressionTypes(types);
  game::RegisterStationTypes(types);
  game::RegisterMachineTypes(types);
  game::RegisterBuyZoneTypes(types);
  game::RegisterPresentationTypes(types);
  game::RegisterAnimalTypes(types);
  game::RegisterCustomerTypes(types);
  game::RegisterShelfTypes(types);
  game::RegisterTruckTypes(types);
  game::RegisterWorkerTypes(types);
  game::RegisterStudioTypes(types);
  game::RegisterBuildingTypes(types);
}

}  // namespace app
