/*
 * Adds the four truck component types to the registry handed in, one call per type; a new
 * component that content or a scheduled call must reach by name needs its own line here.
 */
#include "trucks/RegisterTruckTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/present/Image.h"
#include "engine/present/ParticleEffect.h"
#include "engine/present/WorldText.h"
#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "player/Player.h"
#include "trucks/PhoneOrderControl.h"
#include "trucks/RVTruckControl.h"
#include "trucks/TruckControl.h"
#include "trucks/TruckGift.h"

namespace game {

void RegisterTruckTypes(engine::TypeRegistry& types) {
  types.Register<TruckControl>();
  types.Register<TruckGift>();
  types.Register<PhoneOrderControl>();
  types.Register<RVTruckControl>();
}

}  // namespace game
