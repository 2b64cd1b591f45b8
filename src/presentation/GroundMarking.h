#pragma once
// GroundMarking: the outline on the ground that shows where a station takes or gives items.
// It is drawn from the station's own trigger volume (the first trigger box or sphere on its
// object), so the spot that is marked and the spot that works are always the same: a box
// gets a rounded rectangle whose outer edge is the box's footprint, a sphere a ring of its
// radius. The line is made of flat slabs just above the ground (the object's own y = 0),
// children of a "Marking" object that comes and goes with the component. Rebuild draws it
// again after the trigger changed size.
//
//   {"type": "GroundMarking", "color": [0.95, 0.6, 0.15, 1]}

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace game {

// One straight piece of the outline, in the marked object's frame on the ground plane.
struct MarkingSlab {
  engine::Vec2 centre{0.0f};  // x, z
  engine::Vec2 along{1.0f, 0.0f};  // unit direction of its length, x, z
  float length = 0.0f;
};

// The pieces of a rounded rectangle of half extents `half` (x, z) about `centre`, its outer
// edge on the rectangle, drawn `width` wide with corners of `cornerRadius` (no more than the
// rectangle allows).
[[nodiscard]] std::vector<MarkingSlab> RoundedRectOutline(engine::Vec2 centre, engine::Vec2 half, float width,
                                                          float cornerRadius);
// The pieces of a ring of outer radius `radius` about `centre`, `width` wide.
[[nodiscard]] std::vector<MarkingSlab> RingOutline(engine::Vec2 centre, float radius, float width);

class GroundMarking : public engine::Component {
  HAYSTACK_COMPONENT(GroundMarking)

 public:
  engine::Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float width = 0.14f;
  float cornerRadius = 0.4f;
  float lift = 0.05f;  // the line's middle above the object's ground, clear of mats and straw

  template <class B>
  static void Reflect(B& b) {
    b.Field("color", &GroundMarking::color);
    b.Field("width", &GroundMarking::width, engine::NotNegative());
    b.Field("cornerRadius", &GroundMarking::cornerRadius, engine::NotNegative());
    b.Field("lift", &GroundMarking::lift);
    b.Operation("Rebuild", &GroundMarking::Rebuild);
  }

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Draws the outline of the object's trigger volume again (nothing without one).
  void Rebuild();
  // The pieces of the outline of the object's trigger volume now; empty without one.
  [[nodiscard]] std::vector<MarkingSlab> Outline() const;
  // The object holding the drawn slabs; null before the first frame.
  [[nodiscard]] engine::GameObject* Drawn() const { return marking_.Get(); }

 private:
  engine::Handle<engine::GameObject> marking_;
};

}  // namespace game
