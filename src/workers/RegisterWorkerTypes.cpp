#include "workers/RegisterWorkerTypes.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/present/ParticleEffect.h"
#include "player/CollectedResources.h"
#include "workers/Helper.h"

namespace game {

void RegisterWorkerTypes(engine::TypeRegistry& types) { types.Register<Helper>(); }

}  // namespace game
