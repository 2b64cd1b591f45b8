#pragma once
// NavMeshSurface: marks its object as part of the level's walkable (or blocking) geometry.
// When a scene loads, the NavigationService builds the navigation mesh from every active,
// enabled surface: a box (its own centre and size, carried by the object's transform) or the
// world bounds of the object's renderer, with an area number (NavTypes.h). A box is solid:
// its top is walkable when the area is, nothing under or inside it is. Area 0 makes an
// obstacle; a thin box makes a floor.
//
//   floor: {"NavMeshSurface": {"size": [60, 0.1, 100]}}
//   pen:   {"NavMeshSurface": {"size": [12, 0.1, 12], "area": 4}}
//   barn:  {"NavMeshSurface": {"shape": "RendererBounds", "area": 0}}
//
// Surfaces switched on or moved after the scene loaded count from the next
// NavigationService::Rebuild(). A carving surface (`carve`: a piece built or a room opened
// while the level runs) asks for that rebuild itself when it is switched on or off; the
// mesh is rebuilt once at the end of that frame, however many changed.
//
//   built table: {"NavMeshSurface": {"size": [1.6, 1, 1.6], "area": 0, "carve": true}}

#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/Math.h"
#include "engine/nav/NavTypes.h"

#include <array>
#include <span>
#include <string>

namespace engine {

class NavMeshSource;

enum class NavSurfaceShape { Box = 0, RendererBounds = 1 };

template <>
struct EnumTraits<NavSurfaceShape> {
  static std::span<const EnumEntry> Entries() {
    static constexpr std::array<EnumEntry, 2> entries{{{"Box", 0}, {"RendererBounds", 1}}};
    return entries;
  }
};

class NavMeshSurface final : public Component {
  HAYSTACK_COMPONENT(NavMeshSurface)

public:
  NavSurfaceShape shape = NavSurfaceShape::Box;
  Vec3 center{0.0f};  // in the object's frame, with shape Box
  Vec3 size{1.0f};    // in the object's frame, with shape Box
  int area = NavArea::Ground;
  bool carve = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("shape", &NavMeshSurface::shape);
    b.Field("center", &NavMeshSurface::center);
    b.Field("size", &NavMeshSurface::size);
    b.Field("area", &NavMeshSurface::area);
    b.Field("carve", &NavMeshSurface::carve);
  }

  // Adds this surface's geometry, labelled with the object's path; an empty string, or
  // why it has nothing to give.
  [[nodiscard]] std::string Collect(NavMeshSource& source) const;
  // "Farm/Pen 2/Floor": how messages name the object.
  [[nodiscard]] std::string ObjectPath() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
