#include "presentation/GroundMarking.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/present/MeshRenderer.h"

namespace game {

namespace {

using engine::Vec2;

// A slab this thin lies on the ground: it casts no shadow and hides nothing.
constexpr float kSlabThickness = 0.02f;
// Pieces per quarter turn of a rounded corner, and round a whole ring.
constexpr int kCornerPieces = 4;
constexpr int kRingPieces = 32;

// The pieces of an arc of the line's middle, `radius` about `centre`, from `from` radians on
// by `sweep`. Each piece is its chord, lengthened so neighbours meet on the outer side too.
void AddArc(std::vector<MarkingSlab>& out, Vec2 centre, float radius, float from, float sweep, int pieces,
            float width) {
  const float step = sweep / static_cast<float>(pieces);
  const float overlap = width * std::tan(0.5f * std::abs(step));
  for (int i = 0; i < pieces; ++i) {
    const float a = from + step * static_cast<float>(i);
    const Vec2 p0 = centre + radius * Vec2(std::cos(a), std::sin(a));
    const Vec2 p1 = centre + radius * Vec2(std::cos(a + step), std::sin(a + step));
    const float chord = glm::length(p1 - p0);
    if (chord <= 0.0f) continue;
    out.push_back({0.5f * (p0 + p1), (p1 - p0) / chord, chord + overlap});
  }
}

void AddStraight(std::vector<MarkingSlab>& out, Vec2 from, Vec2 to) {
  const float length = glm::length(to - from);
  if (length <= 0.0f) return;
  out.push_back({0.5f * (from + to), (to - from) / length, length});
}

}  // namespace

std::vector<MarkingSlab> RoundedRectOutline(Vec2 centre, Vec2 half, float width, float cornerRadius) {
  std::vector<MarkingSlab> out;
  // The line's middle runs half a width inside the edge.
  const Vec2 mid = half - Vec2(0.5f * width);
  if (mid.x <= 0.0f || mid.y <= 0.0f) return out;
  const float r = std::clamp(cornerRadius - 0.5f * width, 0.0f, std::min(mid.x, mid.y));
  const Vec2 inner = mid - Vec2(r);
  AddStraight(out, centre + Vec2(-inner.x, -mid.y), centre + Vec2(inner.x, -mid.y));
  AddStraight(out, centre + Vec2(mid.x, -inner.y), centre + Vec2(mid.x, inner.y));
  AddStraight(out, centre + Vec2(inner.x, mid.y), centre + Vec2(-inner.x, mid.y));
  AddStraight(out, centre + Vec2(-mid.x, inner.y), centre + Vec2(-mid.x, -inner.y));
  if (r > 0.0f) {
    constexpr float kQuarter = 0.5f * std::numbers::pi_v<float>;
    const Vec2 corners[4] = {{inner.x, -inner.y}, {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}};
    for (int i = 0; i < 4; ++i) {
      AddArc(out, centre + corners[i], r, kQuarter * static_cast<float>(i - 1), kQuarter, kCornerPieces, width);
    }
  }
  return out;
}

std::vector<MarkingSlab> RingOutline(Vec2 centre, float radius, float width) {
  std::vector<MarkingSlab> out;
  const float mid = radius - 0.5f * width;
  if (mid <= 0.0f) return out;
  AddArc(out, centre, mid, 0.0f, 2.0f * std::numbers::pi_v<float>, kRingPieces, width);
  return out;
}

std::vector<MarkingSlab> GroundMarking::Outline() const {
  for (const engine::BoxCollider* box : gameObject().GetComponents<engine::BoxCollider>()) {
    if (!box->isTrigger) continue;
    return RoundedRectOutline({box->center.x, box->center.z}, 0.5f * Vec2(box->size.x, box->size.z), width,
                              cornerRadius);
  }
  for (const engine::SphereCollider* sphere : gameObject().GetComponents<engine::SphereCollider>()) {
    if (!sphere->isTrigger) continue;
    return RingOutline({sphere->center.x, sphere->center.z}, sphere->radius, width);
  }
  return {};
}

void GroundMarking::OnStart() { Rebuild(); }

void GroundMarking::OnEnable() {
  if (marking_) marking_->SetActive(true);
}

void GroundMarking::OnDisable() {
  if (marking_) marking_->SetActive(false);
}

void GroundMarking::OnDestroy() {
  if (marking_ && !marking_->IsBeingDestroyed()) engine().Destroy(*marking_);
  marking_.Reset();
}

void GroundMarking::Rebuild() {
  if (marking_) engine().Destroy(*marking_);
  engine::GameObject& holder = engine().CreateObject("Marking", &transform());
  holder.transform().localPosition = {0.0f, lift, 0.0f};
  marking_ = &holder;
  for (const MarkingSlab& slab : Outline()) {
    engine::GameObject& piece = engine().CreateObject("Edge", &holder.transform());
    engine::Transform& t = piece.transform();
    t.localPosition = {slab.centre.x, 0.0f, slab.centre.y};
    // The slab's length runs along its x axis, turned about the up axis onto `along`.
    t.localRotation = glm::angleAxis(std::atan2(-slab.along.y, slab.along.x), engine::Vec3(0.0f, 1.0f, 0.0f));
    t.localScale = {slab.length, kSlabThickness, width};
    auto& mesh = piece.AddComponent<engine::MeshRenderer>();
    mesh.shape = engine::PrimitiveShape::Box;
    mesh.SetColor(color);
  }
  holder.SetActive(enabled());
}

}  // namespace game
