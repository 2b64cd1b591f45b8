// A JSON picture of the running game for tests, tools and headless runs: every object of the
// active scene (and the persistent ones) in tree order with its path, name, tag, active
// flags, world position and rotation, local rotation, its own and its world scale ("scale",
// "worldScale": how an animated limb stands, how large a piece is drawn), and each component
// with every registered field as the type registry writes it; plus every key of the
// saved-state store. References appear in content's own form ({"ref": "Path"},
// {"template": "Egg"}), so a dump reads like content.
// The engine's kept diagnostics come last, each with its frame and category.
//
//   nlohmann::json dump = StateDump::Capture(engine);
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
  // The parts of Object: everything but the components, and one component's entry.
  [[nodiscard]] static nlohmann::json Header(Engine& engine, const GameObject& object);
  [[nodiscard]] static nlohmann::json Component(Engine& engine, const engine::Component& component);
  // One member of Header ("active", "position"...), null when there is no such member.
  [[nodiscard]] static nlohmann::json Member(Engine& engine, const GameObject& object, std::string_view name);
  // One registered field of a component as Component writes it; none when it has no such field.
  [[nodiscard]] static std::optional<nlohmann::json> Field(Engine& engine, const engine::Component& component,
                                                           std::string_view name);
  // Key -> value, each with the type it was saved as.
  [[nodiscard]] static nlohmann::json Store(const SaveStore& store);
  // One key's entry of Store, e.g. {"int": 3}; the key must be there.
  [[nodiscard]] static nlohmann::json StoreValue(const SaveStore& store, const std::string& key);
  // [{"frame": n, "category": "animation", "text": "..."}...], oldest first.
  [[nodiscard]] static nlohmann::json Messages(const Diagnostics& diagnostics);
};

}  // namespace engine
