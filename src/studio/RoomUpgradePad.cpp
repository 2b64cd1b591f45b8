/*
 * Turns the player's time on the pad into a paid room upgrade. The trigger callbacks set
 * isInContact and zero both timers; OnFrame then fills contactTime, after it payProgress, and at a
 * full run takes the money and calls Upgrade. Cost and AtTopLevel read the room afresh at each
 * call, so labels and payment follow its present level.
 */
#include "studio/RoomUpgradePad.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "frame/SoundManager.h"
#include "studio/DancingRoom.h"
#include "studio/RoomPrice.h"

namespace game {

void RoomUpgradePad::OnStart() {
  if (engine::GameObject* hub = engine().FindWithTag("GameManager")) money_ = hub->GetComponent<MoneyManager>();
  if (!levelManger) levelManger = engine().FindComponent<LevelManger>();
}

int RoomUpgradePad::TopLevel() const {
  if (maxLevel > 0) return maxLevel;
  const DancingRoom* r = room.Get();
  return r != nullptr ? static_cast<int>(r->Upgrades.size()) : 0;
}

bool RoomUpgradePad::AtTopLevel() const {
  const DancingRoom* r = room.Get();
  // A missing room counts as the top level, so OnFrame stops before it reaches Cost, whose 0 would
  // otherwise pass the money test.
  return r == nullptr || r->roomLevel >= TopLevel();
}

int RoomUpgradePad::Cost() const {
  const DancingRoom* r = room.Get();
  return r != nullptr ? RoomUpgradeCost(r->BasePrice(), r->roomLevel) : 0;
}

void RoomUpgradePad::OnTriggerEnter(engine::Collider& other) { PlayerEntered(other.gameObject()); }
void RoomUpgradePad::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void RoomUpgradePad::PlayerEntered(const engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  isInContact = true;
  contactTime = 0.0f;
  payProgress = 0.0f;
}

void RoomUpgradePad::PlayerLeft(const engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  isInContact = false;
  contactTime = 0.0f;
  payProgress = 0.0f;
}

void RoomUpgradePad::OnFrame() {
  ShowLabels();
  if (!isInContact || AtTopLevel()) return;
  if (contactTime < requireTime) {
    contactTime += time().deltaTime;
    return;
  }
  const MoneyManager* money = money_.Get();
  const int cost = Cost();
  // Tested on each frame of the run: if the money drops below the cost midway, the fill restarts
  // from 0, but contactTime stays full, so no new stand is needed.
  if (money == nullptr || money->currentMoney < cost) {
    payProgress = 0.0f;
    return;
  }
  // With payDuration 2.5 a frame of 0.025 s adds 0.01, about 100 frames in all; a duration of 0 or
  // less fills the run in one frame.
  payProgress += payDuration > 0.0f ? time().deltaTime / payDuration : 1.0f;
  if (payProgress < 1.0f) return;
  if (MoneyManager* counter = money_.Get()) counter->ReduceMoney(cost);
  Upgrade();
  // The next level needs a fresh stand.
  contactTime = 0.0f;
  payProgress = 0.0f;
}

void RoomUpgradePad::Upgrade() {
  DancingRoom* r = room.Get();
  if (r == nullptr) return;
  r->LevelUp();
  if (LevelManger* store = levelManger.Get()) store->SetUpgradeStatus(r->upgradeType, r->roomLevel, false);
  if (SoundManager* sound = engine().registry().Get<SoundManager>()) sound->PlayUnlockSound();
}

void RoomUpgradePad::ShowLabels() {
  const DancingRoom* r = room.Get();
  if (r == nullptr) return;
  const bool top = AtTopLevel();
  if (engine::WorldText* label = priceText.Get()) {
    // At a cost of 80 and payProgress 0.25 the label reads 80 - 20 = 60.
    const int cost = Cost();
    // The price counts down while a run fills.
    const int left = cost - static_cast<int>(static_cast<float>(cost) * std::clamp(payProgress, 0.0f, 1.0f));
    label->text = top ? std::string("MAX") : std::to_string(left);
  }
  // roomLevel counts from 0, the label from 1.
  if (engine::WorldText* label = levelText.Get()) label->text = "LEVEL " + std::to_string(r->roomLevel + 1);
  if (look) look->SetActive(!top);
}

}  // namespace game
