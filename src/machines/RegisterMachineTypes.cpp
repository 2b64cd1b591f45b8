#include "machines/RegisterMachineTypes.h"

#include "machines/CheeseMachine.h"
#include "machines/Chef.h"
#include "machines/FriedEgg.h"
#include "machines/FriedEggCooker.h"
#include "machines/KFCBaker.h"
#include "machines/SausageMachine.h"
#include "machines/SteakCooker.h"

namespace game {

void RegisterMachineTypes(engine::TypeRegistry& types) {
  types.Register<Chef>();
  types.Register<FriedEgg>();
  types.Register<FriedEggCooker>();
  types.Register<KFCBaker>();
  types.Register<CheeseMachine>();
  types.Register<SausageMachine>();
  types.Register<SteakCooker>();
}

}  // namespace game
