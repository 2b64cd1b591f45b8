// MapControl: the map panel, one button per level in build order (button i opens scene i + 1).
// Each time it opens it reads the map's saved keys: an opened farm's button is clickable and
// shows its own picture, a locked one shows the lock; a farm opened since the map was last
// seen pulses (once: its key goes from 1 to 0 as the pulse starts).
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/present/Button.h"

namespace game {

class MapControl : public engine::Component {
  HAYSTACK_COMPONENT(MapControl)

 public:
  std::vector<engine::Handle<engine::Button>> MapButtons;
  std::vector<std::string> orginalSprites;
  std::string LockImage;
  std::string ComingSoonImage;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::Button> comingSoonButton;
  int currentUnlockLv = 0;

  // The half of a pulse, and the wait before a newly opened button starts it.
  static constexpr float kPulseHalfSeconds = 1.0f;
  static constexpr double kPulseDelay = 0.5;
  static constexpr float kPulseSmall = 0.9f;
  static constexpr float kPulseLarge = 1.1f;
  // The map key that also switches the coming-soon button's picture.
  static constexpr int kComingSoonKey = 7;

  template <class B>
  static void Reflect(B& b) {
    b.Field("MapButtons", &MapControl::MapButtons);
    b.Field("orginalSprites", &MapControl::orginalSprites);
    b.Field("LockImage", &MapControl::LockImage);
    b.Field("ComingSoonImage", &MapControl::ComingSoonImage);
    b.Field("closeButton", &MapControl::closeButton);
    b.Field("comingSoonButton", &MapControl::comingSoonButton);
    b.Field("currentUnlockLv", &MapControl::currentUnlockLv);
    b.Operation("CheckLockingStatus", &MapControl::CheckLockingStatus);
    b.Operation("FirstButtonEffect", &MapControl::FirstButtonEffect);
    b.Operation("Disappear", &MapControl::Disappear);
    b.Operation("ButtonPressed", &MapControl::ButtonPressed);
  }

  void OnEnable() override;
  void OnStart() override;

  void CheckLockingStatus();
  void UnlockEffect(engine::Button& button);
  void ButtonFlow(engine::Button& button);
  void FirstButtonEffect();
  void Disappear(float duration);
  void ButtonPressed(int index);

 private:
  engine::Routine ButtonFlowCoro(engine::Handle<engine::Button> button, bool waitFirst, bool unscaled);
  engine::Routine DisappearCoro(float duration);
};

}  // namespace game
