/*
 * Generates the triangle lists for the basic shapes, centred on the origin, with one flat normal
 * per triangle. Build picks the shape: boxes and planes are made from quads, while round shapes
 * turn a profile around the y axis in Lathe. All triangles pass through AddTriangle, which drops
 * empty ones and fixes the winding, so the generators need only say which way is outwards.
 */
#include "app/window/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace app {

namespace {
constexpr int kRoundSegments = 12;
constexpr int kSphereRings = 6;
constexpr int kCapRings = 3;
}  // namespace

std::vector<MeshVertex> PrimitiveMesh::Build(Primitive shape) {
  switch (shape) {
    case Primitive::Box:
      return Box();
    case Primitive::Plane:
      return Plane();
    case Primitive::Cylinder:
      // From the bottom centre out to the rim, up the side and back to the top centre; the two
      // flat stretches become the caps.
      return Lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, kRoundSegments);
    case Primitive::Sphere: {
      std::vector<ProfilePoint> profile;
      for (int i = 0; i <= kSphereRings; ++i) {
        // Runs from -90 to 90 degrees in 6 steps. Step 1 is -60 degrees: radius 0.25, height about
        // -0.433.
        const float phi = std::numbers::pi_v<float> * (static_cast<float>(i) / kSphereRings - 0.5f);
        profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi)});
      }
      // The cosine of a rounded quarter turn is not exactly 0. Forcing it makes each pole a single
      // point, so one triangle of each quad there is empty and gets dropped.
      profile.front().radius = 0.0f;
      profile.back().radius = 0.0f;
      return Lathe(profile, kRoundSegments);
    }
    case Primitive::Capsule: {
      std::vector<ProfilePoint> profile;
      for (int i = 0; i <= kCapRings; ++i) {  // bottom cap, pole to equator
        const float phi = std::numbers::pi_v<float> * 0.5f * (static_cast<float>(i) / kCapRings - 1.0f);
        profile.push_back({0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi)});
      }
      // The bottom cap ended at height -0.5 and this one starts at 0.5, both with radius 0.5, so
      // the band between them is the straight side. The whole capsule is 2 high.
      for (int i = 0; i <= kCapRings; ++i) {  // top cap, equator to pole
        const float phi = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / kCapRings;
        profile.push_back({0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
      }
      profile.front().radius = 0.0f;
      profile.back().radius = 0.0f;
      return Lathe(profile, kRoundSegments);
    }
  }
  // Reached only for a value outside the enumeration; HalfExtents falls back to the box's size in
  // the same way.
  return Box();
}

// Written out by hand to match what Build generates; a change to a shape's size must be made in
// both.
glm::vec3 PrimitiveMesh::HalfExtents(Primitive shape) {
  switch (shape) {
    case Primitive::Box:
    case Primitive::Sphere:
      return glm::vec3(0.5f);
    case Primitive::Capsule:
    case Primitive::Cylinder:
      return {0.5f, 1.0f, 0.5f};
    case Primitive::Plane:
      return {5.0f, 0.0f, 5.0f};
  }
  return glm::vec3(0.5f);
}

// Adds a triangle that winds counter-clockwise seen from the side `outwardHint` points to. The
// hint needs only the right general direction, not unit length. Plane's first triangle has a cross
// product of (0, -100, 0), against its upward hint, so b and c are swapped and the normal turned
// up.
void PrimitiveMesh::AddTriangle(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                                glm::vec3 outwardHint) {
  glm::vec3 n = glm::cross(b - a, c - a);
  const float area2 = glm::length(n);
  if (area2 < 1e-7f) return;  // poles collapse a quad's edge
  n /= area2;
  if (glm::dot(n, outwardHint) < 0.0f) {
    std::swap(b, c);
    n = -n;
  }
  // Corners are not shared between triangles, since each carries its own face's normal.
  out.push_back({a, n});
  out.push_back({b, n});
  out.push_back({c, n});
}

// Sweeps the profile around the y axis, making a quad for each pair of neighbouring points and
// each segment. The profile must not be empty and must run from bottom to top, because its ends
// are taken as the lowest and highest heights.
std::vector<MeshVertex> PrimitiveMesh::Lathe(const std::vector<ProfilePoint>& profile, int segments) {
  std::vector<MeshVertex> out;
  const float minY = profile.front().height;
  const float maxY = profile.back().height;
  const float midY = 0.5f * (minY + maxY);
  auto at = [&](const ProfilePoint& p, int segment) {
    const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / segments;
    return glm::vec3(p.radius * std::cos(theta), p.height, p.radius * std::sin(theta));
  };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 a = at(profile[i], s);
      const glm::vec3 b = at(profile[i], s + 1);
      const glm::vec3 c = at(profile[i + 1], s + 1);
      const glm::vec3 d = at(profile[i + 1], s);
      const glm::vec3 centroid = 0.25f * (a + b + c + d);
      // Outward: away from the nearest point of the axis segment, or straight up/down on a
      // flat cap where that point is the centroid's own foot.
      glm::vec3 hint = centroid - glm::vec3(0.0f, glm::clamp(centroid.y, minY, maxY), 0.0f);
      // Both points at one height make a flat ring. Its side follows from which half it is in: the
      // cylinder's bottom cap lies at -1 with the middle at 0, so it faces down.
      if (std::abs(profile[i].height - profile[i + 1].height) < 1e-6f) {
        hint = glm::vec3(0.0f, centroid.y - midY, 0.0f);
      } else if (profile.size() > 4) {
        // Rounded ends: measure from the cap centres so pole facets point out, not sideways.
        const float capCentre = glm::clamp(centroid.y, minY + 0.5f, maxY - 0.5f);
        hint = centroid - glm::vec3(0.0f, capCentre, 0.0f);
      }
      AddTriangle(out, a, b, c, hint);
      AddTriangle(out, a, c, d, hint);
    }
  }
  return out;
}

std::vector<MeshVertex> PrimitiveMesh::Box() {
  std::vector<MeshVertex> out;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      // Taking the next two axes in turn makes u cross v point along the positive axis; for the
      // negative faces AddTriangle flips the winding.
      const glm::vec3 u = axes[(axis + 1) % 3] * 0.5f;
      const glm::vec3 v = axes[(axis + 2) % 3] * 0.5f;
      const glm::vec3 c = n * 0.5f;
      AddTriangle(out, c - u - v, c + u - v, c + u + v, n);
      AddTriangle(out, c - u - v, c + u + v, c - u + v, n);
    }
  }
  return out;
}

std::vector<MeshVertex> PrimitiveMesh::Plane() {
  std::vector<MeshVertex> out;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  AddTriangle(out, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, up);
  AddTriangle(out, {-5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, up);
  return out;
}

// A flat fan of radius 0.5 that faces up, with at least 3 segments, as fewer enclose no area.
std::vector<MeshVertex> PrimitiveMesh::Disc(int segments) {
  std::vector<MeshVertex> out;
  segments = std::max(segments, 3);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  for (int s = 0; s < segments; ++s) {
    const float t0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
    const float t1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s + 1) / segments;
    AddTriangle(out, glm::vec3(0.0f), {0.5f * std::cos(t0), 0, 0.5f * std::sin(t0)},
                {0.5f * std::cos(t1), 0, 0.5f * std::sin(t1)}, up);
  }
  return out;
}

}  // namespace app
