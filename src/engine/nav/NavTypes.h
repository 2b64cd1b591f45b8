#pragma once
// Small value types shared by the navigation mesh and the crowd.
//
// Areas: every walkable surface carries an area number from 1 to 15; 0 means "not walkable"
// (solid: it blocks, but nothing walks on it). Area 1 is plain ground and area 4 is where
// animals may walk. A query or an agent names the areas it may use with a mask, a bit set in
// which bit N stands for area N; -1 (every bit) means all areas, 16 (bit 4) means area 4 only.
// Bits 16 and up name no area and are ignored.

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

namespace NavArea {
inline constexpr int NotWalkable = 0;
inline constexpr int Ground = 1;
inline constexpr int Animals = 4;
// Detour keeps 16 flag bits per polygon; bit 0 is never set because area 0 makes no polygons.
inline constexpr int Count = 16;
inline constexpr int AllAreas = -1;

// The mask that admits exactly one area.
[[nodiscard]] constexpr int MaskOf(int area) { return (area >= 0 && area < Count) ? (1 << area) : 0; }
[[nodiscard]] constexpr bool IsWalkable(int area) { return area > NotWalkable && area < Count; }
}  // namespace NavArea

enum class NavPathStatus : std::uint8_t {
  Complete,  // the path reaches the destination
  Partial,   // the path ends at the reachable point nearest to the destination
  Invalid,   // no path: an end lies off the mesh (or off the allowed areas)
};

[[nodiscard]] const char* ToString(NavPathStatus status);

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  // Straight-line corners from the start to the end of the path, both included.
  std::vector<glm::vec3> corners;

  [[nodiscard]] float Length() const;
};

// A point of the mesh found near a query point.
struct NavSample {
  glm::vec3 position{};
  float distance = 0.0f;
  int area = NavArea::NotWalkable;
};

}  // namespace engine
