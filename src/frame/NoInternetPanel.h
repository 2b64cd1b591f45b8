#pragma once
// NoInternetPanel: the connectivity check, on the panel the game manager shows when the game
// needs the network (GameManager::ShowNoInternetPanel pauses the game). While the panel is
// shown it asks the engine's Reachability every 2 s of real time, which keeps running while
// the time scale is 0; once the device is reachable it has the game manager close the panel,
// which resumes the game.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "frame/GameManager.h"

namespace game {

class NoInternetPanel : public engine::Component {
  HAYSTACK_COMPONENT(NoInternetPanel)

 public:
  bool isNoInternet = false;
  engine::Handle<GameManager> gameManager;

  static constexpr double kCheckInterval = 2.0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("isNoInternet", &NoInternetPanel::isNoInternet);
    b.Field("gameManager", &NoInternetPanel::gameManager);
  }

  void OnEnable() override;
  engine::Routine NoInternetCheckCoro();
};

}  // namespace game
