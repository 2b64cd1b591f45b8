#pragma once
// LoadingControl: the loading screen. When its scene starts it waits a second (so the screen
// is seen at all), then loads the level the game data names (DataManager::buildLvIndex)
// asynchronously, following the load a frame at a time. A saved number at or beyond the
// number of scenes opens scene 1. `progressBar`, when the content gives one, is an interface
// Image, made a filled one: the pause fills its first part, the load the rest, and the level
// opens only after the bar has been shown full.
//
// Other content can open any scene the same way through the "LoadScene" operation.

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/present/Image.h"

namespace game {

class LoadingControl : public engine::Component {
  HAYSTACK_COMPONENT(LoadingControl)

 public:
  engine::Handle<engine::Image> progressBar;

  static constexpr double kShowTime = 1.0;
  // The part of the bar the pause fills; the load fills the rest.
  static constexpr float kPauseShare = 0.6f;

  template <class B>
  static void Reflect(B& b) {
    b.Field("progressBar", &LoadingControl::progressBar);
    b.Operation("LoadScene", &LoadingControl::LoadScene);
  }

  void OnStart() override;
  // A screen switched off mid-load lets its level open rather than hold it back for good.
  void OnDisable() override;

  void LoadScene(int sceneId);
  engine::Routine LoadSceneAsync(int sceneId);

  // What the bar shows: 0 at the start, kPauseShare when the load begins, 1 on the last frame
  // before the level opens.
  [[nodiscard]] float Progress() const { return progress_; }

  // The scene a saved build index opens: itself when it names a level, else scene 1.
  [[nodiscard]] static int SceneToOpen(int savedIndex, int sceneCount);
  // The game data's build index, or the saved one when there is no game data.
  [[nodiscard]] static int SavedBuildIndex(engine::Engine& engine);

 private:
  void ShowProgress(float progress);

  float progress_ = 0.0f;
  std::shared_ptr<engine::AsyncSceneLoad> load_;
};

}  // namespace game
