#pragma once
// Renderer: the base of every component the window front end draws as a surface in the
// world (meshes and primitive shapes, lines). It holds the materials and answers the world
// bounds it covers; headless it only holds that state. Components find "the object's
// renderer" with GetComponent<Renderer>(), and a disabled renderer is not drawn.

#include <vector>

#include "engine/Component.h"
#include "engine/present/Bounds.h"
#include "engine/present/Material.h"

namespace engine {

class Renderer : public Component {
 public:
  std::vector<Material> materials{Material{}};

  template <class B>
  static void Reflect(B& b) {
    b.Field("materials", &Renderer::materials);
  }

  // The first material, made if the list is empty.
  [[nodiscard]] Material& material();
  [[nodiscard]] Vec4 color() const { return materials.empty() ? Vec4(1.0f) : materials[0].color; }
  void SetColor(const Vec4& color) { material().color = color; }

  // The space covered in the object's own frame.
  [[nodiscard]] virtual Bounds LocalBounds() const = 0;
  // The same in the world, an axis-aligned box around the transformed local bounds.
  [[nodiscard]] virtual Bounds WorldBounds() const;
};

}  // namespace engine
