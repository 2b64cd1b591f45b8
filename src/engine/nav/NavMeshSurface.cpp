/*
 * Turns one scene object into a box of navigation geometry and keeps the service's list of
 * surfaces current. Enabling and disabling just track or untrack; the geometry is read when a
 * rebuild calls Collect, so the transform and fields of that moment count.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/Engine.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationService.h"
#include "engine/present/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

std::string NavMeshSurface::Collect(NavMeshSource& source) const {
  source.SetOrigin(ObjectPath());
  if (shape == NavSurfaceShape::RendererBounds) {
    const Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) {
      return "NavMeshSurface on '" + ObjectPath() + "' takes its renderer's bounds, but the object has no renderer";
    }
    const Bounds bounds = renderer->WorldBounds();
    // The bounds are already in world space, so a translation alone places them; LocalToWorld
    // would apply the object's scale and rotation twice.
    source.AddBox(glm::translate(Mat4(1.0f), bounds.center), glm::abs(bounds.extents), area);
    return {};
  }
  // The offset sits right of LocalToWorld, so center turns and scales with the object. Size 60
  // becomes half size 30.
  source.AddBox(transform().LocalToWorld() * glm::translate(Mat4(1.0f), center), glm::abs(size) * 0.5f, area);
  return {};
}

std::string NavMeshSurface::ObjectPath() const {
  std::string path = gameObject().name;
  for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent()) {
    path = t->gameObject().name + "/" + path;
  }
  return path;
}

void NavMeshSurface::OnEnable() {
  NavigationService& nav = engine().GetService<NavigationService>();
  nav.Track(*this);
  if (carve) nav.RequestRebuild();
}

void NavMeshSurface::OnDisable() {
  NavigationService& nav = engine().GetService<NavigationService>();
  nav.Untrack(*this);
  if (carve) nav.RequestRebuild();
}

}  // namespace engine
