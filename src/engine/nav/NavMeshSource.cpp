/*
 * Collects world-space triangles, their area numbers and blocking volumes for a navigation build.
 * corners_ and areas_ grow in step: triangle t has nine floats from corners_[t * 9] and one entry
 * in areas_. Mesh triangles with bad indices and volumes with a non-finite placement are left out
 * and noted in problems_, which NavMeshBuilder turns into a failed build. SetOrigin labels what is
 * added after it, so it has to come before the Add calls it describes.
 */
#include "engine/nav/NavMeshSource.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <iterator>

namespace engine {

namespace {

// Andrew's monotone chain; a tilted box seen from above is a hexagon, not a rectangle.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  if (points.size() < 3) return points;
  std::sort(points.begin(), points.end(), [](const glm::vec2& a, const glm::vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  // Positive when b lies to the left of the line from o to a. The chains drop points at zero or
  // below, so duplicates and points along an edge vanish: an unrotated box's eight corners fall on
  // four spots and leave four points.
  const auto turn = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Room for both chains at their longest.
  std::vector<glm::vec2> hull(points.size() * 2);
  std::size_t k = 0;
  for (const glm::vec2& p : points) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // Walks back from the second-last point to the first. `lower` stops this chain from removing
  // points of the finished one.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The walk ends on the starting point again, so the repeated last entry is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

void NavMeshSource::SetOrigin(std::string_view origin) {
  // Consecutive labels with nothing in between: the last one wins.
  if (!origins_.empty() && origins_.back().firstTriangle == areas_.size()) {
    origins_.back().name = std::string(origin);
    return;
  }
  // A label set when 12 triangles exist covers triangle 12 onwards, until the next label.
  origins_.push_back({areas_.size(), std::string(origin)});
}

void NavMeshSource::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
  for (const glm::vec3* p : {&a, &b, &c}) corners_.insert(corners_.end(), {p->x, p->y, p->z});
  areas_.push_back(area);
}

void NavMeshSource::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                            int area) {
  // Both halves keep the quad's winding, so they face the same way.
  AddTriangle(a, b, c, area);
  AddTriangle(a, c, d, area);
}

void NavMeshSource::AddBox(const glm::mat4& localToWorld, const glm::vec3& halfExtents, int area) {
  std::array<glm::vec3, 8> p;
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                          (i & 4) ? halfExtents.z : -halfExtents.z, 1.0f);
    p[static_cast<std::size_t>(i)] = glm::vec3(localToWorld * local);
  }
  // Corner index bits: 1 = +x, 2 = +y, 4 = +z. Each face is wound counter-clockwise seen
  // from outside; a mirroring placement turns that round, so the order is turned back.
  const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
  const auto face = [&](int a, int b, int c, int d) {
    const auto at = [&p](int i) { return p[static_cast<std::size_t>(i)]; };
    if (mirrored) {
      AddQuad(at(a), at(d), at(c), at(b), area);
    } else {
      AddQuad(at(a), at(b), at(c), at(d), area);
    }
  };
  // Corners 2, 6 and 7 are (-,+,-), (-,+,+) and (+,+,+). Their normal points up, which Classify
  // needs to accept the top as floor.
  face(2, 6, 7, 3);  // top (+y)
  face(0, 1, 5, 4);  // bottom (-y)
  face(1, 3, 7, 5);  // +x
  face(0, 4, 6, 2);  // -x
  face(4, 5, 7, 6);  // +z
  face(0, 2, 3, 1);  // -z
  // The faces alone are thin shells; the volume also blocks the inside. With area 0 its top is
  // blocked as well.
  AddSolidVolume(localToWorld, halfExtents, area > 0);
}

// Stores an upright prism: the outline of the corners seen from above, from the lowest to the
// highest corner. A tilted box therefore blocks more than its own shape.
void NavMeshSource::AddSolidVolume(const glm::mat4& localToWorld, const glm::vec3& halfExtents, bool keepTop) {
  NavSolidVolume volume;
  volume.minY = std::numeric_limits<float>::max();
  volume.maxY = std::numeric_limits<float>::lowest();
  std::vector<glm::vec2> corners;
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                          (i & 4) ? halfExtents.z : -halfExtents.z, 1.0f);
    const glm::vec3 p(localToWorld * local);
    // Must come before the hull, because NaN would break the ordering its sort depends on. One bad
    // corner drops the whole volume.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      const std::string_view origin = origins_.empty() ? std::string_view{} : std::string_view(origins_.back().name);
      problems_.push_back("solid volume" + (origin.empty() ? std::string() : " from '" + std::string(origin) + "'") +
                          ": its placement is not finite");
      return;
    }
    corners.emplace_back(p.x, p.z);
    volume.minY = std::min(volume.minY, p.y);
    volume.maxY = std::max(volume.maxY, p.y);
  }
  // The hull's y is world z, so it goes back into the third component.
  for (const glm::vec2& c : ConvexHull(std::move(corners))) volume.footprint.emplace_back(c.x, 0.0f, c.y);
  volume.keepTop = keepTop;
  // A box with no width seen from above collapses to a line or point and is left out without a
  // problem entry.
  if (volume.footprint.size() >= 3) volumes_.push_back(std::move(volume));
}

void NavMeshSource::AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                            const glm::mat4& localToWorld, int area) {
  // Only notes the problem; the whole triangles before the leftover indices are still added.
  if (indices.size() % 3 != 0) {
    problems_.push_back("mesh" + std::string(origins_.empty() ? "" : " from '" + origins_.back().name + "'") +
                        ": " + std::to_string(indices.size()) + " indices is not a whole number of triangles");
  }
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
    // Checked before `place` reads the vertices. With 8 vertices the highest usable index is 7.
    if (std::max({ia, ib, ic}) >= vertices.size()) {
      problems_.push_back("mesh triangle " + std::to_string(t / 3) +
                          (origins_.empty() ? "" : " from '" + origins_.back().name + "'") + ": index " +
                          std::to_string(std::max({ia, ib, ic})) + " is out of range (" +
                          std::to_string(vertices.size()) + " vertices)");
      continue;
    }
    const auto place = [&](std::uint32_t i) { return glm::vec3(localToWorld * glm::vec4(vertices[i], 1.0f)); };
    AddTriangle(place(ia), place(ib), place(ic), area);
  }
}

void NavMeshSource::Clear() {
  corners_.clear();
  areas_.clear();
  volumes_.clear();
  origins_.clear();
  problems_.clear();
}

// Does no range check: `triangle` must exist and `corner` be 0 to 2.
glm::vec3 NavMeshSource::Corner(std::size_t triangle, int corner) const {
  const std::size_t i = triangle * 9 + static_cast<std::size_t>(corner) * 3;
  return {corners_[i], corners_[i + 1], corners_[i + 2]};
}

// With labels starting at 0, 12 and 30, triangle 12 finds 30 as the first later start and steps
// back to 12.
std::string_view NavMeshSource::OriginOf(std::size_t triangle) const {
  // Ranges are in order of their first triangle; the last one starting at or before wins.
  const auto after = std::upper_bound(origins_.begin(), origins_.end(), triangle,
                                      [](std::size_t t, const OriginRange& r) { return t < r.firstTriangle; });
  // Triangles added before the first label have no origin.
  if (after == origins_.begin()) return {};
  return std::prev(after)->name;
}

std::string NavMeshSource::Describe(std::size_t triangle) const {
  std::string text = "triangle " + std::to_string(triangle);
  const std::string_view origin = OriginOf(triangle);
  if (!origin.empty()) text += " (from '" + std::string(origin) + "')";
  return text;
}

}  // namespace engine
