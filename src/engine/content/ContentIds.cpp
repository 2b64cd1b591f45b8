/*
 * Maps ids to object handles, and answers the reverse question, an object's id, by walking the
 * whole map.
 */
#include "engine/content/ContentIds.h"

#include "engine/Engine.h"

namespace engine {

void ContentIds::Set(const std::string& id, GameObject& object) { ids_[id] = Handle<GameObject>(&object); }

GameObject* ContentIds::Find(std::string_view id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second.Get();
}

// "#gate" looks up "gate"; an empty string gives nullptr before any path search.
GameObject* ContentIds::FindTarget(std::string_view pathOrId) const {
  if (!pathOrId.empty() && pathOrId.front() == '#') return Find(pathOrId.substr(1));
  if (pathOrId.empty()) return nullptr;
  return engine().FindByPath(pathOrId);
}

// With two ids on one object, the first in sorted order is returned.
std::string ContentIds::IdOf(const GameObject& object) const {
  for (const auto& [id, handle] : ids_) {
    if (handle.Get() == &object) return id;
  }
  return {};
}

}  // namespace engine
