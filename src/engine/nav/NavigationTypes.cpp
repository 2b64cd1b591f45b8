/*
 * Makes the two navigation components known to the type registry through one call.
 */
#include "engine/nav/NavigationTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& types) {
  types.Register<NavMeshSurface>();
  types.Register<NavMeshAgent>();
}

}  // namespace engine
