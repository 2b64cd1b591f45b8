#pragma once
// MeshRenderer: draws a primitive shape or a named mesh with the renderer's materials.
// Primitive sizes follow the usual unit shapes: a box and a sphere of size 1, a capsule and
// a cylinder 1 wide and 2 tall, a plane 10 x 10 lying at y = 0. A named mesh is not loaded
// here, so its local bounds come from content (meshCenter, meshSize).

#include <array>
#include <span>
#include <string>

#include "engine/FieldCodec.h"
#include "engine/present/Renderer.h"

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane, Mesh };

template <>
struct EnumTraits<PrimitiveShape> {
  static std::span<const EnumEntry> Entries() {
    static constexpr std::array<EnumEntry, 6> entries{{{"Box", 0},
                                                       {"Sphere", 1},
                                                       {"Capsule", 2},
                                                       {"Cylinder", 3},
                                                       {"Plane", 4},
                                                       {"Mesh", 5}}};
    return entries;
  }
};

class MeshRenderer final : public Renderer {
  HAYSTACK_COMPONENT(MeshRenderer)

 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  std::string mesh;        // with shape Mesh
  Vec3 meshCenter{0.0f};   // with shape Mesh
  Vec3 meshSize{1.0f};

  template <class B>
  static void Reflect(B& b) {
    Renderer::Reflect(b);
    b.Field("shape", &MeshRenderer::shape);
    b.Field("mesh", &MeshRenderer::mesh);
    b.Field("meshCenter", &MeshRenderer::meshCenter);
    b.Field("meshSize", &MeshRenderer::meshSize);
  }

  [[nodiscard]] Bounds LocalBounds() const override;
};

}  // namespace engine
