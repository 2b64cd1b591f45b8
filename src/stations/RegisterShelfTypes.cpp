/*
 * Hands four station components, CustomerMart among them, to the type registry passed in.
 */
#include "stations/RegisterShelfTypes.h"

#include "customers/Cashier.h"
#include "customers/CustomersControl.h"
#include "customers/MoneyZone.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/present/Renderer.h"
#include "engine/present/Image.h"
#include "engine/present/ParticleEffect.h"
#include "engine/present/WorldText.h"
#include "frame/GameManager.h"
#include "player/CollectedResources.h"
#include "stations/CustomerMart.h"
#include "stations/SellingPoint.h"
#include "stations/ShelvesControl.h"
#include "stations/Trash.h"

namespace game {

// CustomerMart.h only forward-declares Cashier, CollectedResources and Animator, which its handle
// fields name; the includes above bring in their own headers.
void RegisterShelfTypes(engine::TypeRegistry& types) {
  types.Register<ShelvesControl>();
  types.Register<SellingPoint>();
  types.Register<Trash>();
  types.Register<CustomerMart>();
}

}  // namespace game
