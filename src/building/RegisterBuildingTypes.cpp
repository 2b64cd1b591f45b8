/*
 * Registers the component classes of the building folder with the type registry it is given, one
 * Register call for each class, and keeps no state of its own, so the set of types is decided by
 * the list below alone.
 */
#include "building/RegisterBuildingTypes.h"

#include "building/BoxStockControl.h"
#include "building/ItemCaller.h"
#include "building/ItemGroup.h"
#include "building/ItemHolder.h"
#include "building/NextSectionControl.h"
#include "building/PushableControl.h"
#include "building/SectionManager.h"
#include "building/TruckManager.h"
#include "building/TruckRefill.h"
#include "building/UnlockManager.h"

namespace game {

void RegisterBuildingTypes(engine::TypeRegistry& types) {
  types.Register<ItemHolder>();
  types.Register<BoxStockControl>();
  types.Register<ItemCaller>();
  types.Register<ItemGroup>();
  types.Register<PushableControl>();
  types.Register<UnlockManager>();
  types.Register<SectionManager>();
  types.Register<NextSectionControl>();
  types.Register<TruckManager>();
  types.Register<Truck_Refill>();
}

}  // namespace game
