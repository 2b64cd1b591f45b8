/*
 * Makes the frame's components known to the type registry and adds one hook for the engine's
 * start.
 */
#include "frame/RegisterFrameTypes.h"

#include "frame/Brasswick.h"
#include "frame/DataManager.h"
#include "frame/DebugControl.h"
#include "frame/GameManager.h"
#include "frame/GameSetting.h"
#include "frame/Landing.h"
#include "frame/LoadingControl.h"
#include "frame/MoneyManager.h"
#include "frame/NoInternetPanel.h"
#include "frame/ObjectsControl.h"
#include "frame/PlayerLoading.h"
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
  types.Register<Brasswick>();
  // The hook captures nothing and is handed the engine when it runs, so it does not depend on
  // anything local to this function. The cast drops the result of CreateAtStartUp on purpose.
  types.AddStartupHook([](engine::Engine& engine) { static_cast<void>(Brasswick::CreateAtStartUp(engine)); });
  types.Register<LoadingControl>();
  types.Register<Landing>();
  types.Register<PlayerLoading>();
  types.Register<NoInternetPanel>();
  types.Register<DebugControl>();
  types.Register<ObjectsControl>();
}

}  // namespace game
