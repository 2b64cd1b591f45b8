#include "customers/RegisterCustomerTypes.h"

#include "customers/BuyerZone.h"
#include "customers/Customer.h"
#include "customers/CustomerPoint.h"
#include "customers/Door.h"
#include "customers/DoorControl.h"
#include "customers/MoneyZone.h"
#include "engine/anim/Animator.h"
#include "engine/present/Image.h"
#include "engine/present/Renderer.h"
#include "engine/present/WorldText.h"
#include "frame/GameManager.h"
#include "player/CollectedResources.h"

namespace game {

void RegisterCustomerTypes(engine::TypeRegistry& types) {
  types.Register<MoneyZone>();
  types.Register<Customer>();
  types.Register<CustomerPoint>();
  types.Register<BuyerZone>();
  types.Register<Door>();
  types.Register<DoorControl>();
}

}  // namespace game
