#include "frame/LoadingControl.h"

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "frame/DataManager.h"

namespace game {

int LoadingControl::SceneToOpen(int savedIndex, int sceneCount) {
  // A negative number can only come from a damaged save; it is as unusable as one too high.
  return savedIndex >= 0 && savedIndex < sceneCount ? savedIndex : 1;
}

int LoadingControl::SavedBuildIndex(engine::Engine& engine) {
  if (const DataManager* data = engine.registry().Get<DataManager>()) return data->buildLvIndex;
  return engine.store().GetInt(saved::kLastBuildIndex, 1);
}

void LoadingControl::OnStart() {
  LoadScene(SceneToOpen(SavedBuildIndex(engine()), engine().scenes().SceneCount()));
}

void LoadingControl::LoadScene(int sceneId) {
  // Only a filled image shows a fraction, and content cannot set an Image's type (its key
  // is the component's own "type"), so the bar is made one here.
  if (engine::Image* bar = progressBar.Get()) bar->type = engine::ImageType::Filled;
  ShowProgress(0.0f);
  StartCoroutine(LoadSceneAsync(sceneId));
}

engine::Routine LoadingControl::LoadSceneAsync(int sceneId) {
  co_await engine::WaitForSeconds(kShowTime);
  load_ = engine().scenes().LoadSceneAsync(sceneId);
  while (!load_->IsDone()) {
    ShowProgress(load_->Progress());
    co_await engine::NextFrame();
  }
  ShowProgress(1.0f);
}

void LoadingControl::ShowProgress(float progress) {
  progress_ = progress;
  if (engine::Image* bar = progressBar.Get()) bar->fillAmount = progress;
}

}  // namespace game
