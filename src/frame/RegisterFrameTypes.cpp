#include "frame/RegisterFrameTypes.h"

#include "frame/DataManager.h"

namespace game {

void RegisterFrameTypes(engine::TypeRegistry& types) { types.Register<DataManager>(); }

}  // namespace game
