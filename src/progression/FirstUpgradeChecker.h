// FirstUpgradeChecker: keeps the upgrade centre hidden until the player first holds
// `moneyTarget`; from then on (this run and every later one, through the saved `keystring`)
// the centre stays visible.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class MoneyManager;

class FirstUpgradeChecker : public engine::Component {
  HAYSTACK_COMPONENT(FirstUpgradeChecker)

 public:
  engine::Handle<engine::GameObject> UpgradeCenter;
  std::string keystring;
  int moneyTarget = 0;
  bool isCompleted = false;
  engine::Handle<MoneyManager> moneyManager;

  template <class B>
  static void Reflect(B& b) {
    b.Field("UpgradeCenter", &FirstUpgradeChecker::UpgradeCenter);
    b.Field("keystring", &FirstUpgradeChecker::keystring);
    b.Field("moneyTarget", &FirstUpgradeChecker::moneyTarget);
    b.Field("isCompleted", &FirstUpgradeChecker::isCompleted);
    b.Field("moneyManager", &FirstUpgradeChecker::moneyManager);
  }

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
