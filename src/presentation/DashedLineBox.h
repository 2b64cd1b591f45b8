#pragma once
// DashedLineBox: the outline drawn round a box. Its eight corners are world positions worked
// out from the object's drawn bounds (ComputeCorners, which the level editor runs and
// content stores). When the scene starts it draws in white, on one line renderer of width
// 0.2, the front top edge and then the top left edge from the front to the back; as the
// renderer holds one edge, the last one drawn is what shows. Destroy removes the line.

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "presentation/LineDrawer.h"

namespace game {

class DashedLineBox : public engine::Component {
  HAYSTACK_COMPONENT(DashedLineBox)

 public:
  engine::Vec3 v3FrontTopLeft{0.0f};
  engine::Vec3 v3FrontTopRight{0.0f};
  engine::Vec3 v3FrontBottomLeft{0.0f};
  engine::Vec3 v3FrontBottomRight{0.0f};
  engine::Vec3 v3BackTopLeft{0.0f};
  engine::Vec3 v3BackTopRight{0.0f};
  engine::Vec3 v3BackBottomLeft{0.0f};
  engine::Vec3 v3BackBottomRight{0.0f};
  LineDrawer lineDrawer{0.2f};

  template <class B>
  static void Reflect(B& b) {
    b.Field("v3FrontTopLeft", &DashedLineBox::v3FrontTopLeft);
    b.Field("v3FrontTopRight", &DashedLineBox::v3FrontTopRight);
    b.Field("v3FrontBottomLeft", &DashedLineBox::v3FrontBottomLeft);
    b.Field("v3FrontBottomRight", &DashedLineBox::v3FrontBottomRight);
    b.Field("v3BackTopLeft", &DashedLineBox::v3BackTopLeft);
    b.Field("v3BackTopRight", &DashedLineBox::v3BackTopRight);
    b.Field("v3BackBottomLeft", &DashedLineBox::v3BackBottomLeft);
    b.Field("v3BackBottomRight", &DashedLineBox::v3BackBottomRight);
    b.Operation("ComputeCorners", &DashedLineBox::ComputeCorners);
    b.Operation("Destroy", &DashedLineBox::Destroy);
  }

  void OnStart() override;

  // The corners of the object's renderer bounds, in the world (front is -z, top is +y).
  void ComputeCorners();
  void Destroy();
};

}  // namespace game
