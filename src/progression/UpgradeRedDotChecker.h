// UpgradeRedDotChecker: the hint dot on the upgrade menu button. Every few seconds it shows
// the dot when the money covers the next level of any upgrade or a piece of equipment not yet
// bought; once shown it stops checking until a purchase clears the pause. The equipment
// flags are read on purchases only, so until the first purchase in a scene every piece counts
// as not bought.
#pragma once

#include <string>

#include "base/SavedKeys.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace game {

class MoneyManager;
class UpgradeManager;
class UpgradeMenu;

class UpgradeRedDotChecker : public engine::Component {
  HAYSTACK_COMPONENT(UpgradeRedDotChecker)

 public:
  engine::Handle<engine::GameObject> redDot;
  int refreshRate = 5;
  engine::Handle<MoneyManager> moneyManager;
  engine::Handle<UpgradeMenu> upgradeMenu;
  engine::Handle<UpgradeManager> upgradeManager;
  bool isPasuedCheck = false;
  int isSkateboardUpgraded = 0;
  int isTrolleyUpgraded = 0;
  int isLiftforkUpgarded = 0;
  std::string skateboardKey{saved::kSkateboard};
  std::string trolleyKey{saved::kTrolley};
  std::string liftforkKey{saved::kLiftfork};

  template <class B>
  static void Reflect(B& b) {
    b.Field("redDot", &UpgradeRedDotChecker::redDot);
    b.Field("refreshRate", &UpgradeRedDotChecker::refreshRate);
    b.Field("moneyManager", &UpgradeRedDotChecker::moneyManager);
    b.Field("upgradeMenu", &UpgradeRedDotChecker::upgradeMenu);
    b.Field("upgradeManager", &UpgradeRedDotChecker::upgradeManager);
    b.Field("isPasuedCheck", &UpgradeRedDotChecker::isPasuedCheck);
    b.Field("isSkateboardUpgraded", &UpgradeRedDotChecker::isSkateboardUpgraded);
    b.Field("isTrolleyUpgraded", &UpgradeRedDotChecker::isTrolleyUpgraded);
    b.Field("isLiftforkUpgarded", &UpgradeRedDotChecker::isLiftforkUpgarded);
    b.Field("skateboardKey", &UpgradeRedDotChecker::skateboardKey);
    b.Field("trolleyKey", &UpgradeRedDotChecker::trolleyKey);
    b.Field("liftforkKey", &UpgradeRedDotChecker::liftforkKey);
    b.Operation("RedDotCheck", &UpgradeRedDotChecker::RedDotCheck);
    b.Operation("CheckEquipment", &UpgradeRedDotChecker::CheckEquipment);
    b.Operation("UpgradeMenuUpgraded", &UpgradeRedDotChecker::UpgradeMenuUpgraded);
  }

  void OnStart() override;

  void RedDotCheck();
  void CheckEquipment();
  // A purchase: checking resumes with fresh equipment flags.
  void UpgradeMenuUpgraded();
  [[nodiscard]] int CheckUpgradeKey(const std::string& key) const;

 private:
  engine::Routine CheckForever();
};

}  // namespace game
