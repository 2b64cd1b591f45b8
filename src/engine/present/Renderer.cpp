/*
 * Supplies the material access and default world bounds that derived renderers share.
 */
#include "engine/present/Renderer.h"

#include "engine/GameObject.h"

namespace engine {

// The reference goes stale if the materials list is later reallocated.
Material& Renderer::material() {
  if (materials.empty()) {
    materials.emplace_back();
  }
  return materials.front();
}

Bounds Renderer::WorldBounds() const {
  return LocalBounds().Transformed(gameObject().transform().LocalToWorld());
}

}  // namespace engine
