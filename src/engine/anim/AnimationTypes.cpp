/*
 * Makes the two animation components known to the registry, one Register call per type.
 */
#include "engine/anim/AnimationTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types) {
  types.Register<Animator>();
  types.Register<LegacyAnimation>();
}

}  // namespace engine
