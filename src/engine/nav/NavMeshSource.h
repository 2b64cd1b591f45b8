#pragma once
// The geometry a navigation mesh is built from: a soup of independent triangles, each with
// an area number (see NavTypes.h). Walkable surfaces and solid obstacles go in together;
// an obstacle is simply geometry with area 0, or geometry too steep or too low to stand on.
//
// Winding matters: a triangle is counter-clockwise when seen from the side it faces, so a
// floor is counter-clockwise seen from above. A downward-facing triangle is never walkable.
// Where walkable surfaces overlap within the climb height, the larger area number wins, so
// an area-4 pen floor laid over area-1 ground makes a pen.
//
// The voxeliser only sees surfaces, so a closed box is hollow to it: the floor inside a box
// taller than an agent would stay walkable. A solid volume marks such an inside as blocked;
// AddBox adds one for its box (keeping the top walkable when the box's area is).
//
// Triangles can be labelled with where they came from (SetOrigin) so that build errors name
// the scene object at fault.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A box-shaped region whose inside is not walkable, as its outline seen from above.
struct NavSolidVolume {
  std::vector<glm::vec3> footprint;  // convex, y unused
  float minY = 0.0f;
  float maxY = 0.0f;
  bool keepTop = false;  // the surface at maxY stays walkable
};

class NavMeshSource {
public:
  // Labels the triangles added after this call, until the next call.
  void SetOrigin(std::string_view origin);

  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area);
  // Two triangles a-b-c and a-c-d; the same winding rule applies to the four corners.
  void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, int area);
  // A closed box of the given half sizes around the local origin, placed by localToWorld.
  // Every face carries the area; only faces that end up facing up can be walked on.
  void AddBox(const glm::mat4& localToWorld, const glm::vec3& halfExtents, int area);
  // Blocks the inside of a box without adding surfaces (for instance inside a closed mesh).
  void AddSolidVolume(const glm::mat4& localToWorld, const glm::vec3& halfExtents, bool keepTop = false);
  // An indexed mesh (three indices per triangle) placed by localToWorld. Triangles with an
  // index out of range are skipped and reported by Problems().
  void AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
               const glm::mat4& localToWorld, int area);

  void Clear();

  [[nodiscard]] std::size_t TriangleCount() const { return areas_.size(); }
  [[nodiscard]] bool Empty() const { return areas_.empty(); }
  // Nine floats per triangle: the corners a, b, c.
  [[nodiscard]] const std::vector<float>& Corners() const { return corners_; }
  [[nodiscard]] const std::vector<int>& Areas() const { return areas_; }
  [[nodiscard]] const std::vector<NavSolidVolume>& SolidVolumes() const { return volumes_; }
  [[nodiscard]] glm::vec3 Corner(std::size_t triangle, int corner) const;
  // The label given with SetOrigin for a triangle, empty when none was given.
  [[nodiscard]] std::string_view OriginOf(std::size_t triangle) const;
  // "triangle 12 (from 'Pen/Floor')": how build messages name a triangle.
  [[nodiscard]] std::string Describe(std::size_t triangle) const;
  // Input that could not be taken, one message per problem; a build refuses such a source.
  [[nodiscard]] const std::vector<std::string>& Problems() const { return problems_; }

private:
  struct OriginRange {
    std::size_t firstTriangle = 0;
    std::string name;
  };

  std::vector<float> corners_;
  std::vector<int> areas_;
  std::vector<NavSolidVolume> volumes_;
  std::vector<OriginRange> origins_;
  std::vector<std::string> problems_;
};

}  // namespace engine
