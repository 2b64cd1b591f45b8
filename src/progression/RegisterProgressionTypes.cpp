#include "progression/RegisterProgressionTypes.h"

#include "progression/UpgradeManager.h"

namespace game {

void RegisterProgressionTypes(engine::TypeRegistry& types) { types.Register<UpgradeManager>(); }

}  // namespace game
