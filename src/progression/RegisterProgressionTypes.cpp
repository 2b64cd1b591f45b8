/*
 * Puts the components of upgrades, offline income, rewarded offers, the timed drop, the map, the
 * tutorial and customizing into the type registry in one pass. Register is a template, so the full
 * definition of each type listed is needed and its header is included above. Buy zones, the unlock
 * record and its restorer are left to RegisterBuyZoneTypes, so an engine that needs both groups
 * must call both functions.
 */
#include "progression/RegisterProgressionTypes.h"

#include "frame/GameManager.h"
#include "frame/MoneyManager.h"
#include "progression/CustomizeButton.h"
#include "progression/CustomizeMenu.h"
#include "progression/FirstUpgradeChecker.h"
#include "progression/LevelOffineIncomeControl.h"
#include "progression/MapControl.h"
#include "progression/OffliceIncomeRedDotChecker.h"
#include "progression/OfflineMoneyChecker.h"
#include "progression/OffilneMoneyPanelScript.h"
#include "progression/PlayedFarmClock.h"
#include "progression/PlayerCustomize.h"
#include "progression/RewardedOffers.h"
#include "progression/TMBalloon.h"
#include "progression/TimedMehanicManager.h"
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
  // The three RV types share one header, RewardedOffers.h.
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
  types.Register<LevelOffineIncomeControl>();
  types.Register<OffliceIncomeRedDotChecker>();
  types.Register<OfflineMoneyChecker>();
  types.Register<OffilneMoneyPanelScript>();
  types.Register<PlayedFarmClock>();
  types.Register<TimedMehanicManager>();
  // TimedMehanicManager looks for this component on the balloon it instantiates.
  types.Register<TMBalloon>();
  types.Register<PlayerCustomize>();
  types.Register<CustomizeButton>();
  types.Register<CustomizeMenu>();
}

}  // namespace game
