/*
 * Runs a crop plot as a two-state cycle around isAvailable: a harvest clears it and schedules
 * Reborn, which sets it again. The player's trigger callbacks and CollectedByHelper both end in
 * Harvest, which makes the item and starts the regrowth; they differ in whose stack receives it.
 * OnStart picks the regrow time before the first crop is placed.
 */
#include "animals/CornControl.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "frame/DataManager.h"
#include "player/CollectedResources.h"
#include "player/Player.h"

namespace game {

using engine::GameObject;

void CornControl::OnStart() {
  // Overwrites the rebornTime loaded from content. The flags are tested in order, so a plot with
  // both isFlower and isGrass set regrows as a flower.
  if (isFlower) {
    rebornTime = DataManager::FlowerRebornTime;
  } else if (isGrass) {
    rebornTime = DataManager::GrassRebornTime;
  } else if (isPotato) {
    rebornTime = DataManager::PotatoRebornTime;
  } else {
    rebornTime = DataManager::CornRebornTime;
  }
  SetStartCorn();
}

void CornControl::SetStartCorn() {
  if (Corn_Ground) {
    GameObject& crop = engine().Instantiate(*Corn_Ground, &transform());
    crop.transform().localPosition = engine::Vec3(0.0f);
    Corn = &crop;
  }
  isAvailable = true;
}

void CornControl::OnTriggerEnter(engine::Collider& other) { PlayerOnPlot(other.gameObject()); }
// Staying counts like entering, so a player waiting on a regrowing plot harvests it once it is
// ripe.
void CornControl::OnTriggerStay(engine::Collider& other) { PlayerOnPlot(other.gameObject()); }
void CornControl::OnTriggerExit(engine::Collider& other) { PlayerLeft(other.gameObject()); }

void CornControl::PlayerOnPlot(GameObject& other) {
  if (!other.CompareTag("Player") || !isAvailable) return;
  auto* player = other.GetComponent<Player>();
  if (player == nullptr) return;
  CollectedResources* stack = player->collected.Get();
  if (stack != nullptr && stack->isFull) {
    stack->AddMax();
    return;
  }
  BeingCollected(*player);
}

void CornControl::PlayerLeft(GameObject& other) {
  if (!other.CompareTag("Player")) return;
  if (auto* player = other.GetComponent<Player>())
    if (CollectedResources* stack = player->collected.Get()) stack->RemoveMax();
}

GameObject* CornControl::Harvest() {
  // Leaving here keeps the plot ripe, as nothing has been hidden or scheduled yet.
  if (!CornObj) return nullptr;
  GameObject& item = engine().Instantiate(*CornObj, transform().Position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Hidden rather than destroyed, because Reborn shows this same object again.
  if (Corn) Corn->SetActive(false);
  isAvailable = false;
  Invoke("Reborn", rebornTime);
  return &item;
}

void CornControl::BeingCollected(Player& player) {
  if (GameObject* item = Harvest()) player.RecourcesCollect(*item, false);
}

void CornControl::CollectedByHelper(GameObject& helper) {
  auto* stack = helper.GetComponentInChildren<CollectedResources>();
  // Checked before Harvest, so a helper without a stack does not use up the crop.
  if (stack == nullptr) return;
  if (GameObject* item = Harvest()) stack->AddResouces(*item, false);
}

void CornControl::Reborn() {
  if (Corn) Corn->SetActive(true);
  isAvailable = true;
}

}  // namespace game
