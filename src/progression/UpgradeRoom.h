// UpgradeRoom: the floor area that opens the upgrade menu. The player has to stand in it for
// `requireTime` seconds; then the menu opens once per stay (or, in a fake-upgrade room, a
// scripted free upgrade runs once ever). Leaving resets the wait. The floor's legacy
// animation plays "GreyAreaOnAni" on entering and "GreyAreaOffAni" on leaving.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/LegacyAnimation.h"

namespace game {

class GameManager;

class UpgradeRoom : public engine::Component {
  HAYSTACK_COMPONENT(UpgradeRoom)

 public:
  float contactTime = 0.0f;
  float requireTime = 0.5f;
  bool isInContact = false;
  bool isMenuShow = false;
  engine::Handle<engine::LegacyAnimation> ani;
  bool isFakeUpgrade = false;
  int FakeType = 0;
  bool fakeUpgradeDone = false;
  engine::Handle<GameManager> gameManager;

  template <class B>
  static void Reflect(B& b) {
    b.Field("contactTime", &UpgradeRoom::contactTime);
    b.Field("requireTime", &UpgradeRoom::requireTime);
    b.Field("isInContact", &UpgradeRoom::isInContact);
    b.Field("isMenuShow", &UpgradeRoom::isMenuShow);
    b.Field("ani", &UpgradeRoom::ani);
    b.Field("isFakeUpgrade", &UpgradeRoom::isFakeUpgrade);
    b.Field("FakeType", &UpgradeRoom::FakeType);
    b.Field("fakeUpgradeDone", &UpgradeRoom::fakeUpgradeDone);
    b.Field("gameManager", &UpgradeRoom::gameManager);
    b.Operation("ShowUpgradeMenu", &UpgradeRoom::ShowUpgradeMenu);
    b.Operation("FakeUpgarde", &UpgradeRoom::FakeUpgarde);
    b.Operation("PanToPlayer", &UpgradeRoom::PanToPlayer);
  }

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // What the room's trigger volume reports for a collider tagged "Player".
  void PlayerEntered();
  void PlayerLeft();

  void ShowUpgradeMenu();
  void FakeUpgarde();
  void PanToPlayer();

 private:
  void PlayFloor(const char* clip);
};

}  // namespace game
