/*
 * Enters both debug components in the type registry that the caller passes in.
 */
#include "engine/run/DebugCounter.h"

#include "engine/TypeRegistry.h"
#include "engine/run/DebugMover.h"

namespace engine {

void RegisterDebugComponents(TypeRegistry& types) {
  types.Register<DebugMover>();
  types.Register<DebugCounter>();
}

}  // namespace engine
