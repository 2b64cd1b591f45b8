/*
 * Walks the unlock record's list once at the start and switches on what was unlocked; it never
 * hides anything.
 */
#include "progression/RestoreUnlockedObjects.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "progression/BuyZone.h"
#include "progression/LevelManger.h"
#include "workers/Helper.h"

namespace game {

void RestoreUnlockedObjects::OnStart() { Restore(); }

void RestoreUnlockedObjects::Restore() {
  const LevelManger* record = engine().FindComponent<LevelManger>();
  if (record == nullptr) return;
  for (const auto& handle : record->UnlockComponents) {
    engine::GameObject* object = handle.Get();
    // Skips handles whose object is gone and objects that already show.
    if (object == nullptr || object->ActiveSelf()) continue;
    // Zones and helpers follow the record's own rules (a paid zone stays hidden).
    if (object->GetComponent<BuyZone>() != nullptr || object->GetComponent<Helper>() != nullptr) continue;
    // A locked object stays as the content placed it.
    if (record->CheckIfUnlocked(*object)) object->SetActive(true);
  }
}

}  // namespace game
