#include "stations/RegisterShelfTypes.h"

#include "customers/MoneyZone.h"
#include "engine/present/Image.h"
#include "engine/present/ParticleEffect.h"
#include "engine/present/WorldText.h"
#include "frame/GameManager.h"
#include "stations/SellingPoint.h"
#include "stations/ShelvesControl.h"
#include "stations/Trash.h"

namespace game {

void RegisterShelfTypes(engine::TypeRegistry& types) {
  types.Register<ShelvesControl>();
  types.Register<SellingPoint>();
  types.Register<Trash>();
}

}  // namespace game
