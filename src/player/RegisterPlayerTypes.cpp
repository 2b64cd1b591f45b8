/*
 * Enters the player's five component types in the registry; Register takes the type as a template
 * argument, so the full class definitions are included here.
 */
#include "player/RegisterPlayerTypes.h"

#include "frame/GameManager.h"
#include "player/CollectedResources.h"
#include "player/ItemFallChecker.h"
#include "player/Joystick.h"
#include "player/Player.h"
#include "player/ResourcesItem.h"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& types) {
  types.Register<ResourcesItem>();
  types.Register<CollectedResources>();
  types.Register<Player>();
  types.Register<Joystick>();
  types.Register<ItemFallChecker>();
}

}  // namespace game
