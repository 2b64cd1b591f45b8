/*
 * Hands one call per customer and selling component class to the type registry, so that the engine
 * can look these classes up by their registered names.
 */
#include "customers/RegisterCustomerTypes.h"

#include "customers/BuyerZone.h"
#include "customers/Cashier.h"
#include "customers/Customer.h"
#include "customers/CustomerFU.h"
#include "customers/CustomerPoint.h"
#include "customers/CustomersControl.h"
#include "customers/Door.h"
#include "customers/DoorControl.h"
#include "customers/MoneyZone.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/present/Image.h"
#include "engine/present/Renderer.h"
#include "engine/present/WorldText.h"
#include "frame/MoneyManager.h"
#include "presentation/BiggerAndSmaller.h"
#include "frame/GameManager.h"
#include "player/CollectedResources.h"

namespace game {

// Instantiate in the engine skips a component whose type name the registry cannot find, so a class
// left out of this list would be missing from copied objects.
void RegisterCustomerTypes(engine::TypeRegistry& types) {
  types.Register<MoneyZone>();
  types.Register<Customer>();
  types.Register<CustomerPoint>();
  types.Register<BuyerZone>();
  types.Register<Door>();
  types.Register<DoorControl>();
  types.Register<Cashier>();
  types.Register<CustomerFU>();
  types.Register<CustomersControl>();
}

}  // namespace game
