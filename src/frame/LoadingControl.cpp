#include "frame/LoadingControl.h"

#include "base/SavedKeys.h"
#include "engine/Engine.h"
#include "engine/Time.h"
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

void LoadingControl::OnDisable() {
  if (load_ && !load_->IsDone()) load_->allowSceneActivation = true;
}

void LoadingControl::LoadScene(int sceneId) {
  // Only a filled image shows a fraction, and content cannot set an Image's type (its key
  // is the component's own "type"), so the bar is made one here.
  if (engine::Image* bar = progressBar.Get()) bar->type = engine::ImageType::Filled;
  ShowProgress(0.0f);
  StartCoroutine(LoadSceneAsync(sceneId));
}

engine::Routine LoadingControl::LoadSceneAsync(int sceneId) {
  // The pause fills the first part of the bar, so the screen shows progress from its start.
  const double began = time().time;
  for (double waited = 0.0; waited + engine::kTimeTolerance < kShowTime; waited = time().time - began) {
    ShowProgress(kPauseShare * static_cast<float>(waited / kShowTime));
    co_await engine::NextFrame();
  }
  load_ = engine().scenes().LoadSceneAsync(sceneId);
  // Done before it began: nothing of that number to open, so the bar does not claim a load.
  if (load_->IsDone()) co_return;
  // Held at its ready point until the full bar has been on screen for a frame: a level builds
  // within a few frames, and the bar would be gone before it ever filled.
  load_->allowSceneActivation = false;
  while (load_->Progress() < engine::AsyncSceneLoad::kReady) {
    ShowProgress(kPauseShare + (1.0f - kPauseShare) * load_->Progress() / engine::AsyncSceneLoad::kReady);
    co_await engine::NextFrame();
  }
  ShowProgress(1.0f);
  co_await engine::NextFrame();
  load_->allowSceneActivation = true;
}

void LoadingControl::ShowProgress(float progress) {
  progress_ = progress;
  if (engine::Image* bar = progressBar.Get()) bar->fillAmount = progress;
}

}  // namespace game
