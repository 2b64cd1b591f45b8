// The "id"s content gave to objects of the active scene, so scripts and tools can name an
// object as "#gate" as well as by its path. The scene loader fills it; it empties itself
// when the scene is replaced.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Service.h"

namespace engine {

class GameObject;

class ContentIds final : public Service {
 public:
  explicit ContentIds(Engine& engine) : Service(engine) {}

  void Set(const std::string& id, GameObject& object);
  void Clear() { ids_.clear(); }
  // The object with that id ("gate", without '#'), or nullptr once destroyed or never named.
  [[nodiscard]] GameObject* Find(std::string_view id) const;
  // "#id" through the ids, anything else as a path from a root object ("Farm/Pen").
  [[nodiscard]] GameObject* FindTarget(std::string_view pathOrId) const;
  // The id an object was given, or "" (state dumps).
  [[nodiscard]] std::string IdOf(const GameObject& object) const;

  void OnSceneUnloading() override { Clear(); }

 private:
  std::map<std::string, Handle<GameObject>, std::less<>> ids_;
};

}  // namespace engine
