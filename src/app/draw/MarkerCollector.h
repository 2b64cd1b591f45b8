// Fills a DrawList from a scene that has no renderers yet, so any scene can be looked at:
// every active leaf object stands on the ground as a box in a colour picked from its name,
// the object tagged "Player" as a capsule with its name above it, and the camera follows the
// player from above and behind, orthographic, as the game camera frames it.
#pragma once

#include <string_view>

#include "app/draw/DrawList.h"
#include "engine/Engine.h"

namespace app {

class MarkerCollector {
 public:
  static void Collect(engine::Engine& engine, DrawList& list);
  // The camera used when nothing in the scene sets one: 50 degrees down, looking along +Z.
  [[nodiscard]] static ViewCamera FollowCamera(const glm::vec3& focus);
  // Stable, pleasant colour for a name.
  [[nodiscard]] static glm::vec4 ColourFor(std::string_view name);
};

}  // namespace app
