/*
 * Turns standing in a floor area into opening the upgrade menu or granting a scripted upgrade.
 * Trigger events set and clear the contact state, and the frame update counts the time and acts
 * once it reaches requireTime. isMenuShow then blocks a repeat until the player leaves, and
 * PanToPlayer offers a delayed way to the same menu.
 */
#include "progression/UpgradeRoom.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "frame/ContentCalls.h"
#include "frame/GameManager.h"
#include "progression/UpgradeManager.h"

namespace game {

void UpgradeRoom::OnStart() {
  if (!ani) ani = gameObject().GetComponentInChildren<engine::LegacyAnimation>(true);
  if (!gameManager) {
    if (engine::GameObject* hub = engine().FindWithTag("GameManager")) gameManager = hub->GetComponent<GameManager>();
  }
}

namespace {

// The player's collider may sit on a child of the tagged body.
bool IsPlayer(const engine::Collider& other) {
  // A tag on the collider itself settles it, even when no rigidbody is attached.
  if (other.gameObject().CompareTag("Player")) return true;
  const engine::Rigidbody* body = other.attachedRigidbody();
  return body != nullptr && body->gameObject().CompareTag("Player");
}

}  // namespace

void UpgradeRoom::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other)) PlayerEntered();
}

void UpgradeRoom::OnTriggerExit(engine::Collider& other) {
  if (IsPlayer(other)) PlayerLeft();
}

void UpgradeRoom::PlayFloor(const char* clip) {
  if (engine::LegacyAnimation* a = ani.Get()) a->Play(clip);
}

void UpgradeRoom::PlayerEntered() {
  isInContact = true;
  contactTime = 0.0f;
  PlayFloor("GreyAreaOnAni");
}

void UpgradeRoom::PlayerLeft() {
  isInContact = false;
  isMenuShow = false;
  contactTime = 0.0f;
  PlayFloor("GreyAreaOffAni");
}

void UpgradeRoom::OnFrame() {
  if (!isInContact) return;
  // With a wait of 0.5 s and frames of 0.2 s the sum runs 0.2, 0.4, 0.6, so the room acts on the
  // third frame.
  if (contactTime < requireTime) contactTime += time().deltaTime;
  if (contactTime < requireTime || isMenuShow) return;
  // Drops a delayed opening still pending from PanToPlayer, which would otherwise show the menu a
  // second time.
  CancelInvoke();
  isMenuShow = true;
  if (isFakeUpgrade) {
    FakeUpgarde();
  } else {
    ShowUpgradeMenu();
  }
}

void UpgradeRoom::ShowUpgradeMenu() {
  contactTime = 0.0f;
  if (GameManager* hub = gameManager.Get()) hub->ShowUpgradeMenu();
}

void UpgradeRoom::FakeUpgarde() {
  if (fakeUpgradeDone) return;
  if (FakeType != 1 && FakeType != 2) return;
  // The room may stand in a part of the level that is still switched off.
  UpgradeManager* upgrades = engine().FindComponent<UpgradeManager>(true);
  if (upgrades == nullptr) return;
  // Set only once the manager is found, so a failed attempt does not use up the gift.
  fakeUpgradeDone = true;
  if (FakeType == 2) {
    // The gifts set fixed levels rather than adding to the current ones.
    upgrades->SetUpgradeStatus(UpgradeTypeFM::LightCapacity, 5, true);
  } else {
    upgrades->SetUpgradeStatus(UpgradeTypeFM::Skateboard, 1, true);
    upgrades->SetUpgradeStatus(UpgradeTypeFM::Speed, 2, true);
  }
  upgrades->AddGlowEffect();
}

void UpgradeRoom::PanToPlayer() {
  Invoke("ShowUpgradeMenu", 1.0);
  if (engine::Component* camera = FindComponentByType(engine(), "MultipleTargetsCamera")) {
    camera->CallOperation("StartCloseUp");
  }
}

}  // namespace game
