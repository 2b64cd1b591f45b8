/*
 * Each time the panel is enabled one polling sequence starts; clearing isNoInternet ends it even
 * when no game manager is found to close the panel.
 */
#include "frame/NoInternetPanel.h"

#include "engine/Engine.h"

namespace game {

void NoInternetPanel::OnEnable() {
  isNoInternet = true;
  // Drops a sequence left from an earlier showing, so two never poll together.
  StopAllCoroutines();
  StartCoroutine(NoInternetCheckCoro());
}

engine::Routine NoInternetPanel::NoInternetCheckCoro() {
  while (isNoInternet) {
    if (engine().reachability().IsReachable()) {
      isNoInternet = false;
      if (!gameManager) {
        if (engine::GameObject* hub = engine().FindWithTag("GameManager")) gameManager = hub->GetComponent<GameManager>();
      }
      // Closing hides this panel, which stops this sequence with it.
      if (GameManager* manager = gameManager.Get()) manager->CloseNoInternetPanel();
    }
    co_await engine::WaitForSecondsRealtime(kCheckInterval);
  }
}

}  // namespace game
