/*
 * Hands the nine studio components to the engine's type registry in one pass, by class, so each
 * must have its header among the includes. A new component of the studio needs both its include
 * and its own Register line; the function keeps no state of its own.
 */
#include "studio/RegisterStudioTypes.h"

#include "customers/MoneyZone.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/present/Renderer.h"
#include "frame/GameManager.h"
#include "player/CollectedResources.h"
#include "player/Player.h"
#include "stations/ShelvesControl.h"
#include "studio/DanceCompleteCaller.h"
#include "studio/DanceZone.h"
#include "studio/DancingRoom.h"
#include "studio/EggTable.h"
#include "studio/FrontDesk.h"
#include "studio/RoomUpgradePad.h"
#include "studio/Student.h"
#include "studio/Tutor.h"
#include "studio/WomenControl.h"

namespace game {

void RegisterStudioTypes(engine::TypeRegistry& types) {
  types.Register<FrontDesk>();
  types.Register<Student>();
  types.Register<DancingRoom>();
  types.Register<DanceZone>();
  types.Register<DanceCompleteCaller>();
  types.Register<Tutor>();
  types.Register<WomenControl>();
  types.Register<EggTable>();
  types.Register<RoomUpgradePad>();
}

}  // namespace game
