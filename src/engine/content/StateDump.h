// A JSON picture of the running game for tests, tools and headless runs: every object of the
// active scene (and the persistent ones) in tree order with its path, name, tag, active
// flags, world position and rotation, local rotation and scale (how an animated limb
// stands), and each component with every registered field as the type registry writes it;
// plus every key of the saved-state store. References appear in content's own form
// ({"ref": "Path"}, {"template": "Egg"}), so a dump reads like content.
// The engine's kept diagnostics come last, each with its frame and category.
//
//   nlohmann::json dump = StateDump::Capture(engine);
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace engine {

class Diagnostics;
class SaveStore;

class StateDump {
 public:
  // {"scene": {...}, "time": s, "frame": n, "objects": [...], "store": {...}, "messages": [...],
  // "messagesDropped": n}, the store being the engine's own.
  [[nodiscard]] static nlohmann::json Capture(Engine& engine);
  [[nodiscard]] static nlohmann::json Objects(Engine& engine);
  [[nodiscard]] static nlohmann::json Object(Engine& engine, const GameObject& object);
  // Key -> value, each with the type it was saved as.
  [[nodiscard]] static nlohmann::json Store(const SaveStore& store);
  // [{"frame": n, "category": "animation", "text": "..."}...], oldest first.
  [[nodiscard]] static nlohmann::json Messages(const Diagnostics& diagnostics);
};

}  // namespace engine
