#include "progression/RegisterProgressionTypes.h"

#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "progression/FirstUpgradeChecker.h"
#include "progression/MapControl.h"
#include "progression/RewardedOffers.h"
#include "progression/TransitionControl.h"
#include "progression/Tutorial.h"
#include "progression/UpgradeEffect.h"
#include "progression/UpgradeManager.h"
#include "progression/UpgradeMenu.h"
#include "progression/UpgradeRedDotChecker.h"
#include "progression/UpgradeRoom.h"

namespace game {

void RegisterProgressionTypes(engine::TypeRegistry& types) {
  types.Register<UpgradeManager>();
  types.Register<RVSpeedUp>();
  types.Register<RVMoneyButton>();
  types.Register<RVButtonMainControl>();
  types.Register<UpgradeMenu>();
  types.Register<UpgradeRoom>();
  types.Register<UpgradeRedDotChecker>();
  types.Register<FirstUpgradeChecker>();
  types.Register<UpgradeEffect>();
  types.Register<Tutorial>();
  types.Register<MapControl>();
  types.Register<TransitionControl>();
}

}  // namespace game
