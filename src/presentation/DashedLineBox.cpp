/*
 * Turns the object's local renderer bounds into eight world corners and passes two top edges to
 * the line drawer. OnStart uses the corners as stored, so ComputeCorners has to have run
 * beforehand.
 */
#include "presentation/DashedLineBox.h"

#include "engine/Engine.h"
#include "engine/present/Renderer.h"

namespace game {

void DashedLineBox::OnStart() {
  const engine::Vec4 white{1.0f};
  lineDrawer.DrawLineInGameView(engine(), v3FrontTopLeft, v3FrontTopRight, white);
  lineDrawer.DrawLineInGameView(engine(), v3FrontTopLeft, v3BackTopLeft, white);
}

void DashedLineBox::ComputeCorners() {
  const engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  const engine::Bounds b = renderer->LocalBounds();
  const engine::Vec3 lo = b.Min();
  const engine::Vec3 hi = b.Max();
  const engine::Transform& t = transform();
  // Each corner is transformed by itself, so the outline follows the object's rotation and scale.
  // The results are a snapshot and do not follow later movement.
  v3FrontTopLeft = t.TransformPoint({lo.x, hi.y, lo.z});
  v3FrontTopRight = t.TransformPoint({hi.x, hi.y, lo.z});
  v3FrontBottomLeft = t.TransformPoint({lo.x, lo.y, lo.z});
  v3FrontBottomRight = t.TransformPoint({hi.x, lo.y, lo.z});
  v3BackTopLeft = t.TransformPoint({lo.x, hi.y, hi.z});
  v3BackTopRight = t.TransformPoint({hi.x, hi.y, hi.z});
  v3BackBottomLeft = t.TransformPoint({lo.x, lo.y, hi.z});
  v3BackBottomRight = t.TransformPoint({hi.x, lo.y, hi.z});
}

void DashedLineBox::Destroy() { lineDrawer.Destroy(engine()); }

}  // namespace game
