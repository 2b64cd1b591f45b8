/*
 * Hands the machine components and their helpers to the type registry in one call. The shared
 * bases IntervalCookingMachine and StickConverter are left out because they are not components
 * themselves; StickConverter's fields are reflected through the classes derived from it.
 */
#include "machines/RegisterMachineTypes.h"

#include "machines/CandleMachine.h"
#include "machines/CheeseMachine.h"
#include "machines/Chef.h"
#include "machines/FootStepChecker.h"
#include "machines/FriedEgg.h"
#include "machines/FriedEggCooker.h"
#include "machines/HoneyCakeMachine.h"
#include "machines/KFCBaker.h"
#include "machines/NuggetsCookingMachine.h"
#include "machines/PigFoodMachine.h"
#include "machines/SausageMachine.h"
#include "machines/SteakCooker.h"
#include "machines/ThreshingMachine.h"
#include "machines/ThrestingChecker.h"
#include "machines/ToolControl.h"

namespace game {

// A new concrete machine needs its own line here as well as its include above; deriving from a
// registered family does not register it.
void RegisterMachineTypes(engine::TypeRegistry& types) {
  types.Register<Chef>();
  types.Register<FriedEgg>();
  types.Register<FriedEggCooker>();
  types.Register<NuggetsCookingMachine>();
  types.Register<FootStepChecker>();
  types.Register<KFCBaker>();
  types.Register<CheeseMachine>();
  types.Register<SausageMachine>();
  types.Register<SteakCooker>();
  types.Register<HoneyCakeMachine>();
  types.Register<CandleMachine>();
  types.Register<ThreshingMachine>();
  types.Register<PigFoodMachine>();
  types.Register<ThrestingChecker>();
  types.Register<ToolControl>();
}

}  // namespace game
