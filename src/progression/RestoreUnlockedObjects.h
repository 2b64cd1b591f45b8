#pragma once
// RestoreUnlockedObjects: brings back the pens, machines and buildings that earlier runs
// bought. The unlock record (LevelManger) reactivates buy zones and helpers by itself but
// leaves every other guarded object as the content placed it, and such objects are placed
// hidden so a new game does not show them. Put this next to the record: when the level
// starts it shows every listed object that is neither a buy zone nor a helper and whose
// saved state says it was unlocked. The record has already switched off their appear
// effect, so they are simply there, as they were left.

#include "engine/Component.h"

namespace game {

class RestoreUnlockedObjects : public engine::Component {
  HAYSTACK_COMPONENT(RestoreUnlockedObjects)

 public:
  template <class B>
  static void Reflect(B& b) {
    b.Operation("Restore", &RestoreUnlockedObjects::Restore);
  }

  void OnStart() override;

  // Shows the unlocked plain objects of the scene's unlock record; nothing without one.
  void Restore();
};

}  // namespace game
