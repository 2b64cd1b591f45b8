/*
 * Hands the animal and field component types to the type registry, one call for each type.
 * Register is a template taking the concrete class, which is why the headers of all these
 * components are included here. A new component needs both its include and its own line below.
 */
#include "animals/RegisterAnimalTypes.h"

#include "animals/AnimalControl.h"
#include "animals/BeeControl.h"
#include "animals/BeeField.h"
#include "animals/BeeHatcher.h"
#include "animals/BirthPlaceHolder.h"
#include "animals/BirthPlaceReceiver.h"
#include "animals/CatchingBarControl.h"
#include "animals/ChickControl.h"
#include "animals/ChickField.h"
#include "animals/ChickenControl.h"
#include "animals/ChickenField.h"
#include "animals/CornControl.h"
#include "animals/CowField.h"
#include "animals/DeerControl.h"
#include "animals/DuckControl.h"
#include "animals/FeedableChicken.h"
#include "animals/FeedingBarControl.h"
#include "animals/FishMovement.h"
#include "animals/HerdAnimal.h"
#include "animals/LittleBeeField.h"
#include "animals/PigField.h"
#include "animals/PlayerVision.h"
#include "animals/VisionTarget.h"
#include "animals/WheatAppear.h"
#include "animals/YoungAnimal.h"
#include "animals/YoungField.h"

namespace game {

// A derived type is listed in its own right: YoungField and LittleBeeField each have a line, and
// registering one does not stand in for the other. VisionTargets has no line although VisionTarget
// does, because it is a service fetched with GetService, not a component.
void RegisterAnimalTypes(engine::TypeRegistry& types) {
  types.Register<ChickenField>();
  types.Register<ChickenControl>();
  types.Register<AnimalControl>();
  types.Register<ChickField>();
  types.Register<ChickControl>();
  types.Register<CornControl>();
  types.Register<WheatAppear>();
  types.Register<FeedableChicken>();
  types.Register<FeedingBarControl>();
  types.Register<DuckControl>();
  types.Register<DeerControl>();
  types.Register<FishMovement>();
  types.Register<PigField>();
  types.Register<CowField>();
  types.Register<HerdAnimal>();
  types.Register<YoungField>();
  types.Register<YoungAnimal>();
  types.Register<BirthPlaceReceiver>();
  types.Register<BirthPlaceHolder>();
  types.Register<VisionTarget>();
  types.Register<CatchingBarControl>();
  types.Register<PlayerVision>();
  types.Register<BeeField>();
  types.Register<BeeControl>();
  types.Register<LittleBeeField>();
  types.Register<BeeHatcher>();
}

}  // namespace game
