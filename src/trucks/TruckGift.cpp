/*
 * Fills a child MoneyZone with the bonus and, once that reports its money collected, hides the
 * boxes, waits, tells the truck and removes itself.
 */
#include "trucks/TruckGift.h"

#include "customers/MoneyZone.h"
#include "engine/Engine.h"
#include "engine/present/ParticleEffect.h"
#include "frame/Vibration.h"
#include "trucks/TruckControl.h"

namespace game {

void TruckGift::OnStart() {
  if (auto* shake = GetComponent<Vibration>()) shake->KeepVibrate();
  if (auto* zone = gameObject().GetComponentInChildren<MoneyZone>()) {
    zone->AddCollectedCall(gameObject(), kTypeName, "MoneyCollected");
    zone->AddMoney(bonusMoney, false);
  }
}

void TruckGift::MoneyCollected() {
  // Only the first report counts; a second would have the truck request two replacements.
  if (isEnd) return;
  isEnd = true;
  for (const auto& box : boxBodies) {
    if (box) box->SetActive(false);
  }
  if (auto* effect = gameObject().GetComponentInChildren<engine::ParticleEffect>()) effect->Stop();
  Invoke("TellTruckCollected", kTellDelay);
}

void TruckGift::TellTruckCollected() {
  if (TruckControl* truck = truckControl.Get()) truck->GiftCollected();
  engine().Destroy(gameObject());
}

}  // namespace game
