/*
 * Registers the two worker components, Helper and WorkerAI, with the engine's type registry that
 * the caller passes in.
 */
#include "workers/RegisterWorkerTypes.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/present/ParticleEffect.h"
#include "player/CollectedResources.h"
#include "workers/Helper.h"
#include "workers/WorkerAI.h"

namespace game {

void RegisterWorkerTypes(engine::TypeRegistry& types) {
  types.Register<Helper>();
  types.Register<WorkerAI>();
}

}  // namespace game
