#include "frame/RegisterFrameTypes.h"

#include "frame/DataManager.h"
#include "frame/GameManager.h"
#include "frame/GameSetting.h"
#include "frame/MoneyManager.h"
#include "frame/SoundManager.h"
#include "frame/Vibration.h"

namespace game {

void RegisterFrameTypes(engine::TypeRegistry& types) {
  types.Register<DataManager>();
  types.Register<MoneyManager>();
  types.Register<GameManager>();
  types.Register<SoundManager>();
  types.Register<GameSetting>();
  types.Register<Vibration>();
}

}  // namespace game
