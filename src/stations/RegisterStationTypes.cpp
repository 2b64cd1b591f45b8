/*
 * Hands the three item-station components to the caller's type registry, one call each, and keeps
 * no state itself.
 */
#include "stations/RegisterStationTypes.h"

#include "frame/GameManager.h"
#include "player/Player.h"
#include "stations/BulkResources.h"
#include "stations/FinishProduct.h"
#include "stations/Receiver.h"

namespace game {

void RegisterStationTypes(engine::TypeRegistry& types) {
  types.Register<Receiver>();
  types.Register<FinishProduct>();
  types.Register<BulkResources>();
}

}  // namespace game
