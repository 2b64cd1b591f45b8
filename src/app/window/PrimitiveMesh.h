// Low-poly triangle lists for the shapes renderers name, flat-shaded (one normal per face) so
// the facets read at phone size. Unit shapes centred on the origin: a 1 m box, a 1 m sphere, a
// capsule and a cylinder 2 m tall and 1 m across, a 10 m plane at y = 0. Triangles wind
// counter-clockwise seen from outside. Built once on the CPU; the renderer uploads them.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "app/draw/DrawList.h"

namespace app {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

class PrimitiveMesh {
 public:
  [[nodiscard]] static std::vector<MeshVertex> Build(Primitive shape);
  // A flat disc of diameter 1 facing up at y = 0 (blob shadows, joystick markers on ground).
  [[nodiscard]] static std::vector<MeshVertex> Disc(int segments = 16);
  // Footprint radius and height of a unit shape, for shadows and label placement.
  [[nodiscard]] static glm::vec3 HalfExtents(Primitive shape);

 private:
  struct ProfilePoint {
    float radius;
    float height;
  };
  // Surface of revolution about +Y from a bottom-to-top profile.
  static std::vector<MeshVertex> Lathe(const std::vector<ProfilePoint>& profile, int segments);
  static std::vector<MeshVertex> Box();
  static std::vector<MeshVertex> Plane();
  static void AddTriangle(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                          glm::vec3 outwardHint);
};

}  // namespace app
