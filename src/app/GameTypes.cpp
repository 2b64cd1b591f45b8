#include "app/GameTypes.h"

#include "frame/RegisterFrameTypes.h"
#include "player/RegisterPlayerTypes.h"
#include "progression/RegisterProgressionTypes.h"

namespace app {

void RegisterGameTypes(engine::TypeRegistry& types) {
  game::RegisterFrameTypes(types);
  game::RegisterPlayerTypes(types);
  game::RegisterProgressionTypes(types);
}

}  // namespace app
