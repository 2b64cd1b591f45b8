// Small scenes for the frame's tests: an engine with the frame types registered,
// a build list of empty scenes, and helpers to add the game-data object and step frames.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/present/PresentationTypes.h"
#include "frame/DataManager.h"
#include "frame/RegisterFrameTypes.h"

namespace frametest {

constexpr double kFrame = 1.0 / 50.0;  // one physics step per frame

inline void RegisterAll(engine::Engine& e) {
  engine::RegisterPresentationTypes(e.types());
  engine::RegisterAnimationTypes(e.types());
  game::RegisterFrameTypes(e.types());
}

// `count` scenes named "scene0".. that create nothing, so loads can be observed.
inline void AddEmptyScenes(engine::Engine& e, int count) {
  for (int i = 0; i < count; ++i) {
    e.scenes().AddScene({"scene" + std::to_string(i), [](engine::Engine&) { return std::nullopt; }});
  }
}

// A DataManager on its own object; it runs OnCreate at once unless `configure` defers it.
inline game::DataManager& AddDataManager(engine::Engine& e, bool isDebug = false) {
  engine::Engine::BuildScope scope(e);
  auto& data = e.CreateObject("DataManager").AddComponent<game::DataManager>();
  data.isDebug = isDebug;
  return data;
}

inline void RunFrames(engine::Engine& e, int frames, double dt = kFrame) {
  for (int i = 0; i < frames; ++i) e.RunFrame(dt);
}

}  // namespace frametest
