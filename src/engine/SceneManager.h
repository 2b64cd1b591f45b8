// The build list of scenes (index -> scene) and scene switching. A scene is a function that
// fills the engine with its objects (the content loader provides one per scene file). Loads
// happen at the end of the frame; an asynchronous load reports progress over several frames
// before the switch.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Fills the engine with the scene's objects; returns an error message on failure.
using SceneBuilder = std::function<std::optional<std::string>(Engine&)>;

struct SceneEntry {
  std::string name;
  SceneBuilder build;
};

class AsyncSceneLoad {
 public:
  [[nodiscard]] float Progress() const { return progress_; }
  [[nodiscard]] bool IsDone() const { return done_; }
  // A load held back by allowSceneActivation stops at this progress and waits.
  static constexpr float kReady = 0.9f;
  // While false the load stops at kReady and waits, as a loading screen may want.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  int framesDone_ = 0;
  int framesTotal_ = 1;
  int index_ = -1;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void SetBuildList(std::vector<SceneEntry> scenes) { scenes_ = std::move(scenes); }
  void AddScene(SceneEntry scene) { scenes_.push_back(std::move(scene)); }
  [[nodiscard]] int SceneCount() const { return static_cast<int>(scenes_.size()); }
  [[nodiscard]] int IndexOf(const std::string& name) const;
  [[nodiscard]] const SceneEntry* Entry(int index) const;

  [[nodiscard]] int ActiveSceneIndex() const { return activeIndex_; }
  [[nodiscard]] const std::string& ActiveSceneName() const { return activeName_; }
  [[nodiscard]] const std::string& LastError() const { return lastError_; }

  // Requests a switch at the end of this frame; false for an index outside the build list.
  bool LoadScene(int index);
  bool LoadScene(const std::string& name);
  // Loads over several frames; the switch happens once progress completes.
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int index, int frames = 3);
  // Switches now (outside a frame: set-up and tests).
  bool LoadSceneImmediately(int index);

  // End of frame: advances asynchronous loads and performs a requested switch.
  void ProcessEndOfFrame();

 private:
  bool Switch(int index);

  Engine& engine_;
  std::vector<SceneEntry> scenes_;
  int activeIndex_ = -1;
  std::string activeName_;
  std::string lastError_;
  int requested_ = -1;
  std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
};

}  // namespace engine
