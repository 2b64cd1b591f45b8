/*
 * Switches scenes by unloading the current objects and running the chosen builder. Plain and
 * asynchronous loads both end up in one pending index, which ProcessEndOfFrame consumes after
 * advancing the asynchronous ones. LoadSceneImmediately skips that queue and switches on the spot.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"

namespace engine {

int SceneManager::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const SceneEntry* SceneManager::Entry(int index) const {
  if (index < 0 || index >= SceneCount()) return nullptr;
  return &scenes_[static_cast<std::size_t>(index)];
}

bool SceneManager::LoadScene(int index) {
  if (!Entry(index)) return false;
  requested_ = index;
  return true;
}

bool SceneManager::LoadScene(const std::string& name) { return LoadScene(IndexOf(name)); }

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int index, int frames) {
  auto load = std::make_shared<AsyncSceneLoad>();
  if (!Entry(index)) {
    // A bad index yields a load that is already done, so a caller polling IsDone does not wait
    // forever.
    load->done_ = true;
    return load;
  }
  load->index_ = index;
  // At least one frame keeps the progress division away from zero.
  load->framesTotal_ = frames < 1 ? 1 : frames;
  async_.push_back(load);
  return load;
}

bool SceneManager::LoadSceneImmediately(int index) {
  if (!Entry(index)) return false;
  return Switch(index);
}

void SceneManager::ProcessEndOfFrame() {
  for (std::size_t i = 0; i < async_.size();) {
    auto& load = *async_[i];
    if (load.framesDone_ < load.framesTotal_) ++load.framesDone_;
    // Exactly kReady on the last frame, so a loading screen can wait for it.
    load.progress_ = load.framesDone_ >= load.framesTotal_
                         ? AsyncSceneLoad::kReady
                         : AsyncSceneLoad::kReady * static_cast<float>(load.framesDone_) /
                               static_cast<float>(load.framesTotal_);
    if (load.framesDone_ < load.framesTotal_) {
      ++i;
      continue;
    }
    if (!load.allowSceneActivation) {
      ++i;
      continue;
    }
    // This overwrites an earlier request, so when several loads finish in one pass the last in the
    // list wins.
    requested_ = load.index_;
    load.progress_ = 1.0f;
    load.done_ = true;
    async_.erase(async_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (requested_ >= 0) {
    const int index = requested_;
    // Cleared before the switch, so a load requested while the scene builds is kept for the next
    // end of frame.
    requested_ = -1;
    Switch(index);
  }
}

bool SceneManager::Switch(int index) {
  engine_.UnloadSceneObjects();
  activeIndex_ = index;
  activeName_ = scenes_[static_cast<std::size_t>(index)].name;
  lastError_.clear();
  std::optional<std::string> error;
  {
    Engine::BuildScope scope(engine_);
    error = scenes_[static_cast<std::size_t>(index)].build(engine_);
  }
  engine_.NotifySceneLoaded();
  // A failed build still leaves the new scene active and announced; only the result and lastError_
  // tell.
  if (error) {
    lastError_ = *error;
    return false;
  }
  return true;
}

}  // namespace engine
