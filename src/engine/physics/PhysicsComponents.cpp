/*
 * Makes the physics components known to a TypeRegistry; a component type added later needs its own
 * Register call here, next to the five existing ones.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.Register<Rigidbody>();
  types.Register<BoxCollider>();
  types.Register<SphereCollider>();
  types.Register<CapsuleCollider>();
  types.Register<MeshCollider>();
}

}  // namespace engine
